// The start and poll of the two ADM capture areas of g_captureData, called
// from page set-up and page timers on the GUI thread.
#pragma once

bool startAdmCalCapture();
bool pollAdmCalFifo();
bool startAdmVrfCapture();
bool pollAdmVrfFifo();
