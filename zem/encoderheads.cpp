// The encoder read heads and the controller's encoder mode call.
#include "encoderheads.h"

#include "simulator.h"

#include <algorithm>
#include <cmath>
#include <string>

using zemsim::Simulator;

zemsim::Simulator *zemsimOf(CZEMDevice *device);

namespace zemsim {

namespace {

// Two's complement, as the controller sends its samples.
uint8_t headByte(double value)
{
    return uint8_t(int8_t(std::lround(std::min(127.0, std::max(-128.0, value)))));
}

// A head command's second code: the axis code that must come just before it
// and the head it acts on (record order).
struct HeadCommand {
    int code, axis, head;
    bool calibration;
};
constexpr HeadCommand kHeadCommands[] = {
    {EncoderCalAzR1, EncoderAzHeads, 2, true}, {EncoderToggleAzR1, EncoderAzHeads, 2, false},
    {EncoderCalAzR2, EncoderAzHeads, 3, true}, {EncoderToggleAzR2, EncoderAzHeads, 3, false},
    {EncoderCalElR1, EncoderElHeads, 0, true}, {EncoderToggleElR1, EncoderElHeads, 0, false},
    {EncoderCalElR2, EncoderElHeads, 1, true}, {EncoderToggleElR2, EncoderElHeads, 1, false},
};

} // namespace

void EncoderHeads::fill(TCKDIAGDATA &d, uint64_t read) const
{
    const double phi = double(read) * kStep;
    // Each head draws an ellipse off centre; a difference is what the errors
    // of its axis's heads add to the ideal circle.
    uint8_t bytes[8] = {};
    double diffs[2] = {0, 0};
    for (int h = 0; h < 4; ++h) {
        if (m_state.heads == EncoderState::Off || (m_state.heads == EncoderState::R1Only && h % 2 == 1))
            continue;
        const EncoderHeadError &e = m_state.errors[size_t(h)];
        const double s = kAmplitude * std::sin(phi + e.phase) + e.sinOffset;
        const double c = kAmplitude * e.gain * std::cos(phi) + e.cosOffset;
        bytes[2 * h] = headByte(s);
        bytes[2 * h + 1] = headByte(c);
        diffs[h / 2] += std::hypot(s - kAmplitude * std::sin(phi), c - kAmplitude * std::cos(phi));
    }
    d.elR1Sin = bytes[0];
    d.elR1Cos = bytes[1];
    d.elR2Sin = bytes[2];
    d.elR2Cos = bytes[3];
    d.azR1Sin = bytes[4];
    d.azR1Cos = bytes[5];
    d.azR2Sin = bytes[6];
    d.azR2Cos = bytes[7];
    // Only two heads have a difference.
    const bool dual = m_state.heads == EncoderState::Dual;
    d.elDiff = dual ? float(diffs[0] / 2.0) : 0.0f;
    d.azDiff = dual ? float(diffs[1] / 2.0) : 0.0f;
}

int EncoderHeads::apply(int code)
{
    const int axis = m_state.axisSelected;
    m_state.axisSelected = 0;
    switch (code) {
    case EncoderEnableR1:
        m_state.heads = EncoderState::R1Only;
        return ZS_OK;
    case EncoderDisable:
        m_state.heads = EncoderState::Off;
        return ZS_OK;
    case EncoderDualEnable:
        m_state.heads = EncoderState::Dual;
        return ZS_OK;
    case EncoderAzHeads:
    case EncoderElHeads:
        m_state.axisSelected = code;
        return ZS_OK;
    default:
        break;
    }
    for (const HeadCommand &c : kHeadCommands) {
        if (c.code != code)
            continue;
        if (axis != c.axis)
            return ZS_INVALID_ARGUMENT;
        if (c.calibration) {
            m_state.errors[size_t(c.head)] = EncoderHeadError();
            ++m_state.calibrations[size_t(c.head)];
        } else {
            m_state.toggled[size_t(c.head)] = !m_state.toggled[size_t(c.head)];
        }
        return ZS_OK;
    }
    return ZS_INVALID_ARGUMENT;
}

EncoderState Control::encoders() const
{
    return m_sim->withLock([&] { return m_sim->diagnostics().encoders().state(); });
}

} // namespace zemsim

int CDevController::SetEncoderMode(ENCODER_MODE mode)
{
    Simulator *sim = zemsimOf(m_device);
    if (!sim)
        return ZS_NOT_CONNECTED;
    return sim->call("SetEncoderMode", std::to_string(int(mode)), Simulator::NeedsConnection,
                     [&] { return sim->diagnostics().encoders().apply(int(mode)); });
}
