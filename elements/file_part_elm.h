#pragma once
// THIFilePartElm: the file-name part of a path.

#include "runtime/link.h"

class THIFilePartElm {
public:
    const TLink* extract(TData& data);

    TLink pathIn;
    TLink partOut;
};
