#pragma once
// What a physics query looks at besides its layer mask.
namespace engine {

struct QueryOptions {
    // Trigger areas are seen by default; movers and probes that treat hits as solid can leave them out.
    bool includeTriggers = true;
};

}  // namespace engine
