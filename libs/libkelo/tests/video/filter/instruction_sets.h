// Runs a test body once for each instruction set the filter's vector code
// chooses between (as far as the processor has them), then gives the code the
// processor's own set back.
#pragma once

#include "video/filter/cpu_features.h"

#include <gtest/gtest.h>

template <class Body> void forEachInstructionSet(Body body)
{
    struct Restore {
        ~Restore() { filter::instructionCeiling().store(filter::InstructionSet::WideVectors); }
    } restore;
    for (const auto set : { filter::InstructionSet::WideVectors, filter::InstructionSet::ByteShuffle,
             filter::InstructionSet::Baseline }) {
        SCOPED_TRACE(testing::Message() << "instruction set " << int(set));
        filter::instructionCeiling().store(set);
        body();
    }
}
