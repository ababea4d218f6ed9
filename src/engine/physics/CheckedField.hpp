#pragma once
// A component field whose content value must pass a rule. It reads as T; `Problem` names what is
// wrong with a value (empty when it is fine), and content loading reports that with the file and
// JSON path, so a bad shape never reaches Box2D.
#include <string>
#include <utility>

#include "engine/core/FieldCodec.hpp"

namespace engine {

template <class T, std::string (*Problem)(const T&)>
struct CheckedField {
    T value{};
};

template <class T, std::string (*Problem)(const T&)>
struct FieldCodec<CheckedField<T, Problem>> {
    static void read(const nlohmann::json& v, CheckedField<T, Problem>& out, FieldReadContext& ctx) {
        T value{};
        FieldCodec<T>::read(v, value, ctx);
        if (std::string problem = Problem(value); !problem.empty()) ctx.fail(problem);
        out.value = std::move(value);
    }
};

}  // namespace engine
