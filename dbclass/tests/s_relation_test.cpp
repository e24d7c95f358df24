// Relations and the relation tree of a small database.
#include "dbclass/s_relation.h"
#include "dbclass/s_database.h"

#include "platform/error/error.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

// Builds a small database of five tables, links them with relations and checks the tree that each
// table gets. Tests add relations with relate(), run INITRELATIONS() and compare the tree as text
// through treeOf(). Raised errors are collected in a vector, so a test can count them and read
// their arguments.
class RelationTree : public ::testing::Test {
protected:
    RelationTree() {
        for (const char* alias : {"A", "B", "C", "D", "DDTABLES"}) db.TABLESPEC({}, Usual(alias), {}, &db);
    }
    // Returns the same object the database holds, so a test can later read the table pointers that
    // INITRELATIONS() sets in it.
    RelationPtr relate(const char* parent, const char* child) {
        auto r = std::make_shared<S_RELATION>(parent, child);
        db.ADDRELATION(r);
        return r;
    }
    // The tree as text: "A>B" for a relation, "[...]" for a subtree entry.
    static std::string show(const RelationTreeEntries& tree) {
        std::string s;
        for (const RelationPtr& r : tree) {
            if (!s.empty()) s += " ";
            // Recursion follows the nesting: A>B, its subtree holding B>D, then A>C gives "A>B
            // [B>D] A>C". It ends only because the trees are finite.
            s += r->isSubtree() ? "[" + show(r->subtree) + "]" : r->PARENT + ">" + r->CHILD;
        }
        return s;
    }
    std::string treeOf(const char* alias) { return show(db.TABLEGET(Usual(alias))->RELATIONTREE); }

    S_DATABASE db;
    std::vector<kx::Error> errors;
    // Declared after errors and so destroyed before it, since the handler writes to that vector
    // through this.
    kx::HandlerGuard guard{[this](const kx::Error& e) {
        errors.push_back(e);
        return Usual();
    }};
};

TEST_F(RelationTree, NoRelationsNoTrees) {
    db.INITRELATIONS();
    for (const char* alias : {"A", "B", "C", "D"}) EXPECT_EQ(treeOf(alias), "") << alias;
}

TEST_F(RelationTree, ChildTreesFollowTheirRelation) {
    const auto ab = relate("A", "B");
    relate("A", "C");
    relate("B", "D");
    db.INITRELATIONS();
    EXPECT_EQ(treeOf("A"), "A>B [B>D] A>C");
    EXPECT_EQ(treeOf("B"), "B>D");
    EXPECT_EQ(treeOf("C"), "");
    EXPECT_EQ(treeOf("D"), "");
    EXPECT_EQ(ab->PARENTTABLE, db.TABLEGET(Usual("A")).get());
    EXPECT_EQ(ab->CHILDTABLE, db.TABLEGET(Usual("B")).get());
    // the subtree entry keeps every other field at its default
    const RelationPtr entry = db.TABLEGET(Usual("A"))->RELATIONTREE[1];
    EXPECT_EQ(entry->PARENT, "");
    EXPECT_EQ(entry->ACTIONREPLACE, "X");
    EXPECT_EQ(entry->WIDOWOK, 1);
    EXPECT_EQ(entry->ORPHANOK, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RelationTree, ParentAliasInAnyCaseWithBlanks) {
    relate("ddtables ", "A");
    db.INITRELATIONS();
    // The alias is matched without regard to case or trailing blank, but the relation keeps its
    // text as written.
    EXPECT_EQ(treeOf("DDTABLES"), "ddtables >A");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RelationTree, CycleIsRaisedAndTheTreesStayFinite) {
    relate("A", "B");
    relate("B", "A");
    // From A the walk takes A>B, then B>A inside the subtree; reaching A again raises the error
    // instead of opening a third level.
    EXPECT_EQ(show(S_DDRA2TREE("A", db.RELATIONS)), "A>B [B>A]");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "Cyclic relationship detected");
    EXPECT_EQ(errors[0].genCode, 4);
    EXPECT_EQ(errors[0].args.elements()[0].text(), "A");
    errors.clear();
    db.INITRELATIONS();  // once for the tree of A, once for B
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(treeOf("B"), "B>A [A>B]");
}

TEST_F(RelationTree, UnknownTableIsRaised) {
    const auto r = relate("A", "NOSUCH");
    db.INITRELATIONS();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "Unknown table in relationship");
    EXPECT_EQ(errors[0].args.elements()[0].text(), "NOSUCH");
    // Each side is resolved by itself: the known parent is set although the child stays null.
    EXPECT_NE(r->PARENTTABLE, nullptr);
    EXPECT_EQ(r->CHILDTABLE, nullptr);
}

TEST_F(RelationTree, GetAndDeleteByPosition) {
    const auto first = relate("A", "B");
    relate("A", "C");
    EXPECT_EQ(db.RELATIONGET(Usual(1)), first);
    EXPECT_EQ(db.RELATIONGET(Usual(0)), nullptr);
    EXPECT_EQ(db.RELATIONGET(Usual(3)), nullptr);
    // The text "1" is not taken as a position, so both relations remain; the number 1 then removes
    // A>B.
    db.RELATIONDEL(Usual("1"));
    EXPECT_EQ(db.RELATIONS.size(), 2u);
    db.RELATIONDEL(Usual(1));
    ASSERT_EQ(db.RELATIONS.size(), 1u);
    EXPECT_EQ(db.RELATIONS[0]->CHILD, "C");
}

TEST(S_RELATION, InitStoresArgumentsInTheirOrder) {
    // The 0 and 1 are the reverse of the defaults for WIDOWOK and ORPHANOK, so swapped arguments
    // would show.
    const S_RELATION r("P", "C", "pk", "ck", "PORD", "CORD", "C", nullptr, nullptr, 0, 1, "R");
    EXPECT_EQ(r.ACTIONDELETE, "C");
    EXPECT_EQ(r.WIDOWOK, 0);
    EXPECT_EQ(r.ORPHANOK, 1);
    EXPECT_EQ(r.ACTIONREPLACE, "R");
    const S_RELATION d;
    EXPECT_EQ(d.ACTIONREPLACE, "X");
    EXPECT_EQ(d.WIDOWOK, 1);
}

}  // namespace
}  // namespace korvex
