/*
 * Carries out the wait with the standard library's thread sleep.
 */
#include "platform/Pause.h"

#include <thread>

namespace vm {

void SleepPause::Wait(std::chrono::microseconds length) {
    std::this_thread::sleep_for(length);
}

}  // namespace vm
