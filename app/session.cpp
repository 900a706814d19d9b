/*
 * Makes a Session around a backend it owns, or a headless one when given none, or around one it
 * borrows. It also lets a thread take a current folder of its own.
 */
#include "app/session.h"

#include "ui/platform/headless/headless_backend.h"

#include <cerrno>
#include <sched.h>
#include <system_error>

namespace {
std::unique_ptr<Backend> orHeadless(std::unique_ptr<Backend> backend)
{
    return backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}
} // namespace

// ownBackend_ is declared before backend_, so it is filled first and backend_ can refer to it.
Session::Session(std::unique_ptr<Backend> backend)
    : ownBackend_(orHeadless(std::move(backend))), backend_(*ownBackend_), platform_(backend_)
{
}

Session::Session(Backend& backend) : backend_(backend), platform_(backend_) {}

Session::~Session() = default;

void keepCurrentFolderToThisThread()
{
    if (::unshare(CLONE_FS) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot give the thread a current folder of its own");
}
