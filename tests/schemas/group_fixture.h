#pragma once
// Hosts one group schema in a container on a bare form, as the main schema does, and records what
// leaves the container.

#include "app/session.h"
#include "runtime/group.h"
#include "tests/support/points.h"
#include "ui/platform/controls.h"
#include "ui/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <memory>

class GroupFixture : public ::testing::Test {
protected:
    void build(GroupCreationRoutine routine, std::size_t exits)
    {
        form = createForm(nullptr);
        form->setBounds(0, 0, 373, 201);
        form->setVisible(true);
        container = std::make_unique<THIMultiElement>(form.get());
        container->setExitCount(exits);
        for (std::size_t i = 0; i < exits; ++i)
            container->exitOut[i] = linkTo<&Recorder::take>(exitProbes[i]);
        // Built while dispatch is off, as during the program's construction.
        container->setCreationRoutine(routine);
        enableDispatch();
    }
    void forward(TData data, std::uint16_t index) { container->forward(data, index); }

    HeadlessBackend backend;

private:
    Session session_{backend};

protected:
    std::unique_ptr<Control> form;
    std::unique_ptr<THIMultiElement> container;
    Recorder exitProbes[3];
};
