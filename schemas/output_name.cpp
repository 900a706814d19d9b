/*
 * Builds the chain of elements that turns a dump's path and a version's text into an output name:
 * a splitter, a formatter, the links between them and the two steps that drive them. outputName
 * builds its own copy of the chain on the stack, stores the path and the version text, fires the
 * steps in order and reads the name back from outputNameStore. Wiring must come before the steps,
 * and both stores must hold their data before the first step fires.
 */
#include "schemas/output_name.h"

#include "schemas/element_makers.h"

std::unique_ptr<THIMultiStrData> makeNameSplit()
{
    auto split = std::make_unique<THIMultiStrData>();
    split->Delimiter = std::string("."); // A literal assigned here trips a false -Wrestrict in GCC 12.
    split->Skip = 0;
    // Two pieces; only partOut[0], the text before the dot, is linked on by wireOutputName.
    split->setCount(2);
    return split;
}

std::unique_ptr<THIFormatStr> makeOutputNameFormat() { return makeFormat(2, outputNameMask); }

void wireOutputName(const OutputNameChain& chain, TLink dumpPath)
{
    chain.dumpNamePart.pathIn = dumpPath;
    chain.dumpNamePart.partOut = linkTo<&THIMultiStrData::split>(chain.nameSplit);
    chain.nameSplit.partOut[0] = linkTo<&THIEventFromData::store>(chain.baseNameStore);
    // argIn[0] fills %1 and argIn[1] fills %2: version text SW_01.03.09 and base name unit7 give
    // SW_01.03.09_unit7.s19.
    chain.outputNameFormat.argIn[0] = linkTo<&THIEventFromData::value>(chain.versionStore);
    chain.outputNameFormat.argIn[1] = linkTo<&THIEventFromData::value>(chain.baseNameStore);
    chain.outputNameFormat.resultOut = linkTo<&THIEventFromData::store>(chain.outputNameStore);
}

std::array<TLink, 2> outputNameSteps(const OutputNameChain& chain)
{
    return {linkTo<&THIFilePartElm::extract>(chain.dumpNamePart),
            linkTo<&THIFormatStr::format>(chain.outputNameFormat)};
}

std::string outputName(std::string_view dumpPath, std::string_view versionText)
{
    // A switch of its own: the chain runs on any thread, in a session or not, and leaves the
    // thread's switch as it found it.
    Dispatch dispatch;
    enableDispatch();
    THIEventFromData pathStore;
    THIFilePartElm dumpNamePart;
    const std::unique_ptr<THIMultiStrData> nameSplit = makeNameSplit();
    THIEventFromData baseNameStore;
    THIEventFromData versionStore;
    const std::unique_ptr<THIFormatStr> outputNameFormat = makeOutputNameFormat();
    THIEventFromData outputNameStore;
    // The chain holds only references, so every local above must outlive its last use.
    const OutputNameChain chain{dumpNamePart, *nameSplit, baseNameStore, versionStore, *outputNameFormat,
                                outputNameStore};
    wireOutputName(chain, linkTo<&THIEventFromData::value>(pathStore));

    TData path = stringData(Str(dumpPath));
    pathStore.store(path);
    TData version = stringData(Str(versionText));
    versionStore.store(version);
    for (const TLink& step : outputNameSteps(chain)) {
        TData none;
        emit(step, none);
    }
    TData name;
    outputNameStore.value(name);
    return toString(name).str();
}
