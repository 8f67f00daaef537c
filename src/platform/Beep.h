// The system's default beep.
#pragma once

namespace vm {

class Beep {
  public:
    virtual ~Beep() = default;
    virtual void Sound() = 0;
};

}  // namespace vm
