#pragma once
// THIReplace: replaces every occurrence of a pattern; skipIn may spare single occurrences.

#include "runtime/link.h"

class THIReplace {
public:
    const TLink* replace(TData& data);

    Str Pattern;
    Str Replacement;
    TLink replacementIn;
    TLink patternIn;
    TLink textIn;
    TLink skipIn; // pulled once per occurrence: non-zero leaves that occurrence alone
    TLink resultOut;
};
