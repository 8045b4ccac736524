#pragma once
#include <string>

namespace eng::mixer {

// SDL_mixer drives one device for the whole process, so the device is lent to one Audio at a time;
// any other Audio runs silent with its own bookkeeping. The lease is the only process-wide state of
// the audio layer, because the device itself is process-wide.
enum class Lease { Granted, InUse, NoDevice };

// Opens the device for `holder` when nobody holds it. On NoDevice, `why` tells what failed.
Lease acquire(const void* holder, int channels, std::string& why);
// Closes the device when `holder` is the one holding it.
void release(const void* holder);

}  // namespace eng::mixer
