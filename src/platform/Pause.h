// The wait of PAUSE. The runtime never waits itself: it hands the length to this seam, which
// the desktop answers with a sleep and the turn-based game with a wait its host ends.
#pragma once

#include <chrono>

namespace vm {

class Pause {
  public:
    virtual ~Pause() = default;
    virtual void Wait(std::chrono::microseconds length) = 0;
};

// Sleeps the calling thread for the whole length.
class SleepPause final : public Pause {
  public:
    void Wait(std::chrono::microseconds length) override;
};

}  // namespace vm
