// Linked into ravconv-cli-faulty, the command line with one planned fault: the environment names the
// n-th file-system call to disturb (RAV_FAULT_AT), how (RAV_FAULT_KIND: an errno name or "short"),
// and a file that learns which call it was (RAV_FAULT_LOG). A run whose log stays empty never
// reached its n-th call.

#include "base/system_calls.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
long faultAt = 0;
sys::Fault plannedFault;
const char* logPath = nullptr;
std::atomic<long> calls{0};

sys::Fault disturb(const char* call)
{
    if (calls.fetch_add(1) + 1 != faultAt)
        return {};
    // Written with the plain calls: the log is the test's, not the program's.
    const int fd = ::open(logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        (void)!::write(fd, call, std::strlen(call));
        ::close(fd);
    }
    return plannedFault;
}

int errorNamed(const char* name)
{
    struct Named {
        const char* name;
        int error;
    };
    static constexpr Named known[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EINTR", EINTR}};
    for (const Named& entry : known)
        if (std::strcmp(entry.name, name) == 0)
            return entry.error;
    return EIO;
}

const bool planned = [] {
    const char* at = std::getenv("RAV_FAULT_AT");
    const char* kind = std::getenv("RAV_FAULT_KIND");
    logPath = std::getenv("RAV_FAULT_LOG");
    if (!at || !kind || !logPath)
        return false;
    faultAt = std::atol(at);
    plannedFault = std::strcmp(kind, "short") == 0 ? sys::Fault{sys::Fault::shortCount, 0}
                                                  : sys::Fault{sys::Fault::fail, errorNamed(kind)};
    sys::setFaultHook(&disturb);
    return true;
}();
} // namespace
