#pragma once
// Sealing: a schema's links are fixed once its construction ends. An element that works something
// out from its links and settings (a hub's tables of which outputs a byte concerns) is a Sealable:
// it works that out when the session is sealed, and again at once whenever a link is assigned or
// such a setting changes afterwards. Nothing is cached on the way and found stale later.
//
// The session is sealed when the last schema under construction ends (Schema::built), or
// by sealLinks() for elements wired without a schema. A schema built later (a group built on first
// use) unseals the session while it is built and seals it again when it ends.

#include "runtime/link.h"

class Sealable {
public:
    Sealable(const Sealable&) = delete;
    Sealable& operator=(const Sealable&) = delete;

    /// Works out what the element derives from its links and settings. Called only while the
    /// session is sealed; it must not assign links.
    virtual void seal() = 0;
    /// Drops what seal() worked out: the element's session ends before it, and nothing seals it again.
    virtual void forget() {}

protected:
    /// Joins this thread's session, if there is one; without a session an element is never sealed.
    Sealable();
    ~Sealable();

private:
    friend class Dispatch;
    Dispatch* session_ = nullptr;
};

/// Seals the session's links, unless a schema is still being built.
void sealLinks();
/// Whether the links of this thread's session are sealed.
inline bool linksSealed() { return Dispatch::sealedOnThisThread; }
/// Called by an element after a change of a setting that another element derives something from:
/// when the session is sealed, everything derived is worked out anew at once.
void derivedSettingChanged();

namespace sealing_detail {
void beginBuilding();
void endBuilding();
} // namespace sealing_detail
