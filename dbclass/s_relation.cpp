// S_RELATION and the relation tree.
#include "dbclass/s_relation.h"

#include "dbclass/s_assert.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex {

namespace {

std::string normalAlias(std::string_view alias) { return kx::Upper(kx::RTrim(alias)); }

// The depth-first walk; `path` holds the aliases being expanded.
RelationTreeEntries treeOf(const std::string& alias, const std::vector<RelationPtr>& relations,
                           std::vector<std::string>& path) {
    RelationTreeEntries tree;
    path.push_back(alias);
    for (const RelationPtr& r : relations) {
        if (!r || normalAlias(r->PARENT) != alias) continue;
        tree.push_back(r);
        const std::string child = normalAlias(r->CHILD);
        if (std::find(path.begin(), path.end(), child) != path.end()) {
            S_ASSERT(kx::Usual(false), kx::Usual(assertcode::special), kx::Usual::array({kx::Usual(r->CHILD)}),
                     kx::Usual("Cyclic relationship detected"));
            continue;
        }
        RelationTreeEntries sub = treeOf(child, relations, path);
        if (!sub.empty()) {
            auto entry = std::make_shared<S_RELATION>();
            entry->subtree = std::move(sub);
            tree.push_back(std::move(entry));
        }
    }
    path.pop_back();
    return tree;
}

}  // namespace

S_RELATION::S_RELATION(std::string parent, std::string child, std::string parentKey, std::string childKey,
                       std::string parentOrd, std::string childOrd, std::string actionDelete,
                       kx::CodeblockPtr bParentKey, kx::CodeblockPtr bChildKey, int widowOk, int orphanOk,
                       std::string actionReplace)
    : PARENT(std::move(parent)), CHILD(std::move(child)), PARENTKEY(std::move(parentKey)),
      CHILDKEY(std::move(childKey)), PARENTORD(std::move(parentOrd)), CHILDORD(std::move(childOrd)),
      ACTIONDELETE(std::move(actionDelete)), ACTIONREPLACE(std::move(actionReplace)), BPARENTKEY(std::move(bParentKey)),
      BCHILDKEY(std::move(bChildKey)), WIDOWOK(widowOk), ORPHANOK(orphanOk) {}

namespace {

struct TextMember {
    const char* name;
    std::string S_RELATION::*member;
};

// clang-format off
constexpr TextMember kTextMembers[] = {
    {"PARENT", &S_RELATION::PARENT},         {"CHILD", &S_RELATION::CHILD},
    {"PARENTKEY", &S_RELATION::PARENTKEY},   {"CHILDKEY", &S_RELATION::CHILDKEY},
    {"PARENTORD", &S_RELATION::PARENTORD},   {"CHILDORD", &S_RELATION::CHILDORD},
    {"ACTIONDELETE", &S_RELATION::ACTIONDELETE}, {"ACTIONREPLACE", &S_RELATION::ACTIONREPLACE},
};
// clang-format on

}  // namespace

std::optional<kx::Usual> S_RELATION::access(std::string_view name) {
    const std::string n = kx::Upper(name);
    for (const TextMember& m : kTextMembers)
        if (n == m.name) return kx::Usual(this->*m.member);
    if (n == "WIDOWOK") return kx::Usual(WIDOWOK);
    if (n == "ORPHANOK") return kx::Usual(ORPHANOK);
    // A null block pointer is answered as NIL, not as an empty block value.
    if (n == "BPARENTKEY") return BPARENTKEY ? kx::Usual(BPARENTKEY) : kx::Usual();
    if (n == "BCHILDKEY") return BCHILDKEY ? kx::Usual(BCHILDKEY) : kx::Usual();
    return std::nullopt;
}

bool S_RELATION::assign(std::string_view name, const kx::Usual& value) {
    const std::string n = kx::Upper(name);
    for (const TextMember& m : kTextMembers)
        if (n == m.name) {
            this->*m.member = value.textOr("");
            return true;
        }
    if (n == "WIDOWOK" || n == "ORPHANOK") {
        (n == "WIDOWOK" ? WIDOWOK : ORPHANOK) = int(value.numOr(0));
        return true;
    }
    // A value that is no block clears the member, so assigning NIL removes the key block.
    if (n == "BPARENTKEY" || n == "BCHILDKEY") {
        (n == "BPARENTKEY" ? BPARENTKEY : BCHILDKEY) = value.isCodeblock() ? value.codeblock() : nullptr;
        return true;
    }
    return false;
}

RelationTreeEntries S_DDRA2TREE(std::string_view alias, const std::vector<RelationPtr>& relations) {
    std::vector<std::string> path;
    return treeOf(normalAlias(alias), relations, path);
}

}  // namespace korvex
