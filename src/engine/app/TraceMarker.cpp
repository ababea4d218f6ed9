/*
 * Hands the marker, which describes no fields, to the component macro.
 */
#include "engine/app/TraceMarker.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {
DUSK_COMPONENT(TraceMarker);
}
