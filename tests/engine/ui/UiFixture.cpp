/*
 * Registers the recording components and gives the probe's methods the operation names that
 * bindings look up, so both spellings must stay in step.
 */
#include "UiFixture.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace uitest {

DUSK_COMPONENT(UiProbe);
DUSK_COMPONENT(UiPointerLog);

void UiProbe::Describe(TypeBuilder& b) {
    b.op("Hit", &UiProbe::Hit)
        .op("TakeInt", &UiProbe::TakeInt)
        .op("TakeFloat", &UiProbe::TakeFloat)
        .op("TakeBool", &UiProbe::TakeBool)
        .op("TakeString", &UiProbe::TakeString)
        .op("TakeObject", &UiProbe::TakeObject);
}

}  // namespace uitest
