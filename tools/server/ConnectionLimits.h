#pragma once

#include "DispatcherProtocol.h"

#include <QtGlobal>

namespace timetable::schoolserver {

// What one client may take of the server: time, bytes and connections.
struct ConnectionLimits {
    int dispatcherTimeoutMs = 30000;  // the editor's exchanges last well under a second
    int httpTimeoutMs = 10000;
    // After a refusal the connection stays open this long, so the client reads the reply
    // before it sees the connection close.
    int refusalLingerMs = 1000;
    qsizetype maxCommandBytes = protocol::kMaxCommandBytes;
    int maxCommandsPerConnection = 16;
    qsizetype maxRequestHeadBytes = 16 * 1024;
    int maxConnections = 64;  // per port
    // Per port and client address, so that one client cannot take every connection.
    int maxConnectionsPerAddress = 8;
};

}  // namespace timetable::schoolserver
