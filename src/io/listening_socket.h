#pragma once

#include <cstdint>
#include <string>

// What a listening socket needs of the system beyond the portable socket calls: the
// platforms share a port differently and word their errors differently.
namespace vortanex {

// Readies `socket` (the system's handle) before it is bound for listening, so that a server
// started again takes its port back at once while connections of the last one linger, yet
// never a port that another listener holds. POSIX: SO_REUSEADDR. Windows already behaves so,
// and its SO_REUSEADDR would let the socket share a port held by another program. 0, or the
// system's error code.
int prepareListeningSocket(std::uintptr_t socket) noexcept;

// True for the error of binding to a port that another socket holds: EADDRINUSE; on Windows
// WSAEADDRINUSE, and WSAEACCES for a port another program holds for its exclusive use.
bool portTaken(int socketError) noexcept;

// A socket call's error code (errno; a Winsock code on Windows) in the GNU C library's words
// on both platforms: "Address already in use" for a taken port, "Cannot assign requested
// address" for an address the machine does not have.
std::string socketErrorText(int socketError);

}  // namespace vortanex
