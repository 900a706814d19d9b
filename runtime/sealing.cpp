#include "runtime/sealing.h"

#include <algorithm>

namespace {
void sealAll(Dispatch& session)
{
    Dispatch::sealedOnThisThread = true;
    // Sealing makes and takes down no element, so the list stands still while it runs.
    for (Sealable* element : session.sealables)
        element->seal();
}
} // namespace

Sealable::Sealable()
{
    if (Dispatch::exists()) {
        session_ = &Dispatch::current();
        session_->sealables.push_back(this);
    }
}

Sealable::~Sealable()
{
    if (session_)
        std::erase(session_->sealables, this);
}

Dispatch::~Dispatch()
{
    // Elements that outlive their session leave no trace in it.
    for (Sealable* element : sealables) {
        element->session_ = nullptr;
        element->forget();
    }
    enabledOnThisThread = outerEnabled_;
    sealedOnThisThread = outerSealed_;
    // A change made in here may concern the session around it, which could not see it.
    if (changed && outer_) {
        outer_->changed = true;
        if (outerSealed_)
            sealAll(*outer_);
    }
}

void sealLinks()
{
    if (!Dispatch::exists())
        return;
    Dispatch& session = Dispatch::current();
    if (session.schemasBuilding == 0)
        sealAll(session);
}

void derivedSettingChanged()
{
    if (!Dispatch::exists())
        return;
    Dispatch& session = Dispatch::current();
    session.changed = true;
    if (linksSealed())
        sealAll(session);
}

TLink& TLink::operator=(const TLink& other)
{
    method = other.method;
    target = other.target;
    index = other.index;
    derivedSettingChanged();
    return *this;
}

void sealing_detail::beginBuilding()
{
    if (!Dispatch::exists())
        return;
    ++Dispatch::current().schemasBuilding;
    Dispatch::sealedOnThisThread = false;
}

void sealing_detail::endBuilding()
{
    if (!Dispatch::exists())
        return;
    Dispatch& session = Dispatch::current();
    if (session.schemasBuilding > 0)
        --session.schemasBuilding;
    sealLinks();
}
