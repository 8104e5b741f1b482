// avr_model.h - the controller model behind the AVR display's conformance
// adapter (avr_display.cpp), for the port's own start-up tests.
#ifndef CONFORMANCE_AVR_MODEL_H
#define CONFORMANCE_AVR_MODEL_H

#include "dcs_display.h"

namespace conformance {

// The model as the port's bytes left it; reset by the adapter's powerUp.
const avrboard::DcsDisplay &AvrDisplayModel();

}  // namespace conformance

#endif  // CONFORMANCE_AVR_MODEL_H
