// A text received from the dispatcher.

#include "server/DispatcherProtocol.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The bytes are read as UTF-8 without any check, and the parsed reply is discarded because the
    // target only has to survive the parse.
    parseReply(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
