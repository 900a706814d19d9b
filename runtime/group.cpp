#include "runtime/group.h"

THIMultiElement::~THIMultiElement()
{
    // The group goes first; its destructor destroys the boundary element with the rest.
    if (boundary_)
        delete boundary_->group;
}

void THIMultiElement::setCreationRoutine(GroupCreationRoutine routine)
{
    creation_ = routine;
    if (Deferred == 0)
        buildGroup();
}

void THIMultiElement::buildGroup()
{
    if (boundary_ || !creation_)
        return;
    const bool wasStarted = startupDone();
    setStartupDone(false);
    boundary_ = creation_(*this, parentControl_, parentSchema);
    if (wasStarted)
        runStartup(); // a group built after start runs its start routines now
}

void THIMultiElement::forward(TData& data, std::uint16_t index)
{
    buildGroup();
    if (boundary_ && index < boundary_->forwardOut.size())
        emit(boundary_->forwardOut[index], data);
}

const TLink* THIEditMulti::exit(TData& data, std::uint16_t index)
{
    // The record leaves the group as the action ends, like any record handed on.
    if (index < container->exitOut.size())
        return forwardRecord(data, container->exitOut[index]);
    return nullptr;
}

void THIEditMulti::data(TData& answer, std::uint16_t index)
{
    if (index < container->dataIn.size())
        pullRaw(container->dataIn[index], answer);
    else
        answer.tag = tagBreak;
}
