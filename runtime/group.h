#pragma once
// Embedded group schemas: a container element in the outer schema, a boundary element
// inside the group, and the base class of every group schema.

#include "runtime/link.h"
#include "runtime/sealing.h"

#include <cstdint>
#include <vector>

class Control; // a platform control of the windowing layer; only passed through here
class THIEditMulti;
class THIMultiElement;

/// Base of every generated schema class, outer or group. Its construction begins here and ends
/// with built(), the constructor's last step, which seals the session's links once no other schema
/// is still being built.
class Schema {
public:
    virtual ~Schema()
    {
        // A construction that failed before built() ends here.
        if (building_)
            sealing_detail::endBuilding();
    }

protected:
    Schema() { sealing_detail::beginBuilding(); }
    void built()
    {
        building_ = false;
        sealing_detail::endBuilding();
    }

private:
    bool building_ = true;
};

class TClassMultiBase : public Schema {
public:
    TClassMultiBase(THIMultiElement*, Schema*, Control*) {}
    THIEditMulti* boundary = nullptr;
};

/// Builds a group schema for a container and answers its boundary element.
using GroupCreationRoutine = THIEditMulti* (*)(THIMultiElement& container, Control* parentControl,
                                               Schema* parentSchema);

/// Builds `Group` (a TClassMultiBase) and answers its boundary: the creation routine of a class.
template <typename Group>
THIEditMulti* createGroup(THIMultiElement& container, Control* parentControl, Schema* parentSchema)
{
    return (new Group(&container, parentSchema, parentControl))->boundary;
}

class THIMultiElement {
public:
    explicit THIMultiElement(Control* parentControl) : parentControl_(parentControl) {}
    THIMultiElement(const THIMultiElement&) = delete;
    THIMultiElement& operator=(const THIMultiElement&) = delete;
    ~THIMultiElement();

    /// The values of Deferred: the group is built as soon as the creation routine is set, or at the
    /// first forward.
    enum Building : std::uint8_t { buildAtOnce = 0, buildOnFirstUse = 1 };

    std::uint8_t Deferred = buildAtOnce;
    Schema* parentSchema = nullptr;
    std::vector<TLink> exitOut;
    std::vector<TLink> dataIn;

    void setExitCount(std::size_t count) { exitOut.resize(count); }
    void setDataCount(std::size_t count) { dataIn.resize(count); }
    /// Stores the routine; builds the group at once unless Deferred.
    void setCreationRoutine(GroupCreationRoutine routine);

    void forward(TData& data, std::uint16_t index);

    THIEditMulti* boundary() const { return boundary_; }
    Control* parentControl() const { return parentControl_; }

private:
    void buildGroup();

    Control* parentControl_;
    GroupCreationRoutine creation_ = nullptr;
    THIEditMulti* boundary_ = nullptr;
};

class THIEditMulti {
public:
    THIMultiElement* container = nullptr;
    TClassMultiBase* group = nullptr;
    std::vector<TLink> forwardOut;

    void setForwardCount(std::size_t count) { forwardOut.resize(count); }

    const TLink* exit(TData& data, std::uint16_t index);
    void data(TData& answer, std::uint16_t index);
};
