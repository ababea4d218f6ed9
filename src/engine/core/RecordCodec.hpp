#pragma once
// Plain records inside component fields (a step of a price table, a line of a conversation), read
// from a JSON object member by member; a member content leaves out keeps the record's default, an
// unknown one is an error. Declare the codec in the record's header and list the members in a
// source (member readers may need TypeBuilder.hpp, which only sources include):
//   DUSK_RECORD(game::UpgradeValue);                                             // header
//   DUSK_RECORD_MEMBERS(game::UpgradeValue, DUSK_MEMBER(game::UpgradeValue, price),
//                       DUSK_MEMBER(game::UpgradeValue, power));                 // source
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace engine {

template <class R>
struct RecordMember {
    const char* name;
    std::function<void(R&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(R&, const RemapTable&)> remap;
};

template <class R, class F>
RecordMember<R> recordMember(const char* name, F R::*member) {
    RecordMember<R> m{name, [member](R& r, const nlohmann::json& v, FieldReadContext& ctx) {
                          FieldCodec<F>::read(v, r.*member, ctx);
                      }, {}};
    if constexpr (requires(F& f, const RemapTable& t) { FieldCodec<F>::remap(f, t); })
        m.remap = [member](R& r, const RemapTable& t) { FieldCodec<F>::remap(r.*member, t); };
    return m;
}

template <class R>
struct RecordMembers;

template <class R>
struct RecordCodec {
    static void read(const nlohmann::json& v, R& out, FieldReadContext& ctx) {
        if (!v.is_object()) ctx.fail(std::string("expected an object, got ") + v.type_name());
        for (auto it = v.begin(); it != v.end(); ++it) {
            const RecordMember<R>* member = nullptr;
            for (const auto& m : RecordMembers<R>::list())
                if (it.key() == m.name) member = &m;
            if (!member) ctx.fail("unknown member \"" + it.key() + "\"");
            ctx.pushPath(it.key());
            member->read(out, it.value(), ctx);
            ctx.popPath();
        }
    }
    static void remap(R& record, const RemapTable& table) {
        for (const auto& m : RecordMembers<R>::list())
            if (m.remap) m.remap(record, table);
    }
};

}  // namespace engine

#define DUSK_RECORD(R)                                                   \
    template <>                                                          \
    struct engine::RecordMembers<R> {                                    \
        static const std::vector<engine::RecordMember<R>>& list();       \
    };                                                                   \
    template <>                                                          \
    struct engine::FieldCodec<R> : engine::RecordCodec<R> {}

#define DUSK_MEMBER(R, member) engine::recordMember(#member, &R::member)

#define DUSK_RECORD_MEMBERS(R, ...)                                           \
    const std::vector<engine::RecordMember<R>>& engine::RecordMembers<R>::list() { \
        static const std::vector<engine::RecordMember<R>> members{__VA_ARGS__};   \
        return members;                                                           \
    }
