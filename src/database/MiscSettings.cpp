// PROJECT.MSC: the three settings, two bytes each, low byte first.
#include "database/MiscSettings.h"

#include <array>

#include "database/ByteIO.h"
#include "database/DropTally.h"

namespace vm {

LoadStatus MiscSettings::Load(std::string_view bytes) {
    ByteReader in(bytes);
    const std::array<uint16_t*, 3> fields = {&StartLocation, &MaxObjects, &MaxWeight};
    const std::array<const char*, 3> names = {"StartLocation", "MaxObjects", "MaxWeight"};
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!in.ReadU16(*fields[i])) {
            const char* read = i == 0   ? "none of the settings could be read"
                               : i == 1 ? "StartLocation was read"
                                        : "StartLocation and MaxObjects were read";
            return LoadStatus::Failed("the file holds " + std::to_string(bytes.size()) +
                                      " bytes instead of 6; " + read + ", " + names[i] +
                                      (i == 2 ? " was not" : " and the rest were not"));
        }
    }
    // Bytes after the sixth mean nothing to the settings, but they are the file's and the next
    // save would lose them.
    LoadStatus status;
    DropTally extra("byte after the sixth was ignored", "bytes after the sixth were ignored");
    if (!in.AtEnd())
        extra.Add([&in] { return "byte offset " + std::to_string(in.Offset()); }, in.Remaining());
    extra.ReportTo(status);
    return status;
}

std::string MiscSettings::Save() const {
    std::string out;
    PutU16(out, StartLocation);
    PutU16(out, MaxObjects);
    PutU16(out, MaxWeight);
    return out;
}

}  // namespace vm
