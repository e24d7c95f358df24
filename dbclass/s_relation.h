// S_RELATION: a parent-child link between two tables of a database, and
// S_DDRA2TREE, the relation tree of one table.
//
// A database lists its relations (S_DATABASE::RELATIONS); INITRELATIONS
// resolves their aliases to table specifications and gives every table its
// relation tree. The delete, replace, widow and orphan rules describe the
// link for the generated application; this layer does not enforce them.
//
// A relation tree is the list, in the database's order, of the relations
// whose parent is the table; a relation whose child has relations of its
// own is followed by one subtree entry: an S_RELATION whose subtree holds
// the child's tree (built the same way) and whose other fields keep their
// defaults. (subtree is where the tool kept that tree in PARENT; a
// subtree entry's PARENT is empty.)
#pragma once

#include "platform/value/usual.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class S_TABLESPEC;
class S_RELATION;
using RelationPtr = std::shared_ptr<S_RELATION>;
using RelationTreeEntries = std::vector<RelationPtr>;

class S_RELATION : public kx::Object {
public:
    // INIT: the twelve values in this argument order (which is not the
    // declaration order of the last five).
    explicit S_RELATION(std::string parent = {}, std::string child = {}, std::string parentKey = {},
                        std::string childKey = {}, std::string parentOrd = {}, std::string childOrd = {},
                        std::string actionDelete = {}, kx::CodeblockPtr bParentKey = nullptr,
                        kx::CodeblockPtr bChildKey = nullptr, int widowOk = 1, int orphanOk = 0,
                        std::string actionReplace = "X");

    std::string PARENT;         // alias of the parent table
    std::string CHILD;          // alias of the child table
    std::string PARENTKEY;      // key text on the parent side ("ddtables:table_alia")
    std::string CHILDKEY;       // key text on the child side
    std::string PARENTORD;      // tag of the parent's order for the link
    std::string CHILDORD;       // tag of the child's order
    std::string ACTIONDELETE;   // action on the children when the parent is deleted
    std::string ACTIONREPLACE;  // action on the children when the parent key is replaced
    kx::CodeblockPtr BPARENTKEY;
    kx::CodeblockPtr BCHILDKEY;
    int WIDOWOK;   // 1: a parent without children is acceptable
    int ORPHANOK;  // 1: a child without a parent is acceptable
    // Set by INITRELATIONS; the database owns the specifications.
    S_TABLESPEC* PARENTTABLE = nullptr;
    S_TABLESPEC* CHILDTABLE = nullptr;
    // A subtree entry's tree (see above); empty in a relation.
    RelationTreeEntries subtree;

    bool isSubtree() const { return !subtree.empty(); }

    std::string className() const override { return "S_RELATION"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;
};

// The relation tree of the table with that alias (trailing blanks removed,
// any case) over the relations. A child already on the path being expanded
// raises "Cyclic relationship detected" (S_ASSERT code 4, arguments {child
// alias}) and is not expanded, so the tree stays finite.
RelationTreeEntries S_DDRA2TREE(std::string_view alias, const std::vector<RelationPtr>& relations);

}  // namespace korvex
