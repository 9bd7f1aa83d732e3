// A short buzz of the device's motor, where it has one: on a phone in the
// browser, the Vibration API (navigator.vibrate); a desktop has none, and
// there the call does nothing. Fire and forget: a browser that refuses (no
// motor, no tap on the page yet) simply stays still. The game asks through
// Application::Vibrate, which also counts the requests.
#pragma once

namespace engine {

/// Buzzes the device for `milliseconds` (1 to 1000), or does nothing.
void VibrateDevice(int milliseconds);

}  // namespace engine
