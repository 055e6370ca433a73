// Failures a service dialog's poll would meet at every tick: each step is
// said the first time it fails, with the library's text and code.
#pragma once

#include "core/devicefailure.h"

#include <QSet>
#include <QString>

class CZEMDevice;
class QWidget;

class ToldOnce {
public:
    // True when code is a failure; says it unless step's failure was said.
    bool tell(QWidget *parent, CZEMDevice *device, const QString &step, int code)
    {
        if (code == 0)
            return false;
        if (!m_told.contains(step)) {
            m_told.insert(step);
            DeviceFailure::tell(parent, device, step, code);
        }
        return true;
    }
    void clear() { m_told.clear(); }

private:
    QSet<QString> m_told;
};
