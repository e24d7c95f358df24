// S_CODEBLOCK and S_C2BLOCK: the block's text kept with it, the two
// independent halves, and the wrapping rule of key texts.
#include "dbclass/s_codeblock.h"

#include "platform/error/error.h"
#include "platform/macro/environment.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

using kx::Usual;

// One work area with the field AP_ID.
class OneField : public kx::macro::Environment {
public:
    kx::macro::Lookup getField(std::string_view alias, std::string_view name, Usual& value) override {
        // A name with an alias is refused even when the field matches, so only a plain AP_ID is
        // found.
        if (!alias.empty() || !kx::macro::sameName(name, "AP_ID")) return kx::macro::Lookup::NoField;
        value = Usual("APP01");
        return kx::macro::Lookup::Found;
    }
    kx::macro::Lookup putField(std::string_view, std::string_view, const Usual&) override {
        return kx::macro::Lookup::NoField;
    }
    long recNo() override { return 1; }
    bool deleted() override { return false; }
};

// Only a text that begins with exactly "{|" is compiled as it stands; everything else is put
// between "{||" and "}". The check looks at the first characters without trimming, so one leading
// blank changes what the block yields.
TEST(S_C2BLOCK, WrapsAnExpressionAndKeepsABlockLiteral) {
    struct Case {
        const char* text;
        const char* compiled;  // the text the block was compiled from
        int params;
    };
    const Case cases[] = {
        {"AP_ID", "{||AP_ID}", 0},
        {"{|a, b| a + b}", "{|a, b| a + b}", 2},
        {"{||AP_ID}", "{||AP_ID}", 0},
        {" {|a| a}", "{|| {|a| a}}", 0},  // a blank before "{|": wrapped
    };
    for (const auto& c : cases) {
        const auto block = S_C2BLOCK(c.text);
        ASSERT_NE(block, nullptr) << c.text;
        EXPECT_EQ(block->text(), c.compiled);
    }
    OneField env;
    // Field names in a block are looked up in the environment installed here. env is declared
    // first and so outlives the scope that points to it.
    kx::macro::EnvironmentScope scope(&env);
    EXPECT_EQ(S_C2BLOCK("AP_ID")->eval({}).text(), "APP01");
    const std::vector<Usual> args{Usual(2), Usual(3)};
    // The two values go to a and b in order: 2 + 3 = 5.
    EXPECT_EQ(S_C2BLOCK("{|a, b| a + b}")->eval(args).num(), 5);
    // The wrapped form yields the inner block as its value.
    EXPECT_TRUE(S_C2BLOCK(" {|a| a}")->eval({}).isCodeblock());
}

TEST(S_C2BLOCK, AnInvalidTextFailsInTheCompiler) {
    std::vector<kx::Error> raised;
    kx::HandlerGuard guard([&](const kx::Error& e) {
        raised.push_back(e);
        return Usual();
    });
    // The text is wrapped to "{||AP_ID +}" first, and the plus sign without a right operand is
    // then a syntax error. The answer is dropped, since the raised error is what counts here.
    S_C2BLOCK("AP_ID +");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, kx::gencode::kSyntax);
}

TEST(S_CODEBLOCK, InitKeepsBothHalvesIndependently) {
    const auto block = S_C2BLOCK("AP_ID");
    // Neither half is derived from the other on construction: the block is kept as given and the
    // text goes to EXPR.
    const S_CODEBLOCK both(block, Usual("AP_ID"));
    EXPECT_EQ(both.BLOCK, block);
    EXPECT_EQ(both.EXPR, "AP_ID");
    EXPECT_TRUE(both.COMMENT.isNil());

    // A number is no text: EXPR stays empty.
    const S_CODEBLOCK numberText(block, Usual(5));
    EXPECT_EQ(numberText.EXPR, "");

    // Text only: BLOCK stays empty until COMPILE.
    S_CODEBLOCK textOnly(nullptr, Usual("AP_ID"), Usual("primary key"));
    EXPECT_EQ(textOnly.BLOCK, nullptr);
    EXPECT_EQ(textOnly.COMMENT.text(), "primary key");
    // COMPILE fills BLOCK from EXPR by the same wrapping rule as S_C2BLOCK, so AP_ID becomes
    // "{||AP_ID}".
    textOnly.COMPILE();
    ASSERT_NE(textOnly.BLOCK, nullptr);
    EXPECT_EQ(textOnly.BLOCK->text(), "{||AP_ID}");
    OneField env;
    kx::macro::EnvironmentScope scope(&env);
    EXPECT_EQ(textOnly.BEVAL().text(), "APP01");
}

TEST(S_CODEBLOCK, BevalPassesEightArguments) {
    S_CODEBLOCK cb(S_C2BLOCK("{|a,b,c,d,e,f,g,h| VALTYPE(a) + VALTYPE(b) + VALTYPE(h)}"));
    const std::vector<Usual> two{Usual(1), Usual("x")};
    // Two values are given for eight parameters: a is a number (N), b a text (C), and h is not
    // supplied and therefore NIL (U).
    EXPECT_EQ(cb.BEVAL(two).text(), "NCU");
    std::vector<Usual> nine(9, Usual(1));
    // With nine values h receives the eighth, a number, which gives the last N; the block has no
    // parameter for the ninth.
    EXPECT_EQ(cb.BEVAL(nine).text(), "NNN");
}

TEST(S_CODEBLOCK, BevalWithoutBlockRaises) {
    std::vector<kx::Error> raised;
    kx::HandlerGuard guard([&](const kx::Error& e) {
        raised.push_back(e);
        return Usual(7);
    });
    S_CODEBLOCK empty;
    // Without a block the error handler's answer becomes the result, hence 7.
    EXPECT_EQ(empty.BEVAL().num(), 7);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].genCode, kx::gencode::kNoMethod);
    EXPECT_EQ(raised[0].operation, "EVAL");
}

TEST(S_CODEBLOCK, LateBoundAccess) {
    S_CODEBLOCK cb(nullptr, Usual("AP_ID"));
    // Names are found in either case, and an unknown name gives an empty optional, which differs
    // from a known member whose value is NIL, such as BLOCK before COMPILE.
    EXPECT_EQ(cb.access("expr")->text(), "AP_ID");
    EXPECT_TRUE(cb.access("BLOCK")->isNil());
    EXPECT_FALSE(cb.access("NOSUCH").has_value());
    EXPECT_TRUE(cb.send("COMPILE", {}).has_value());
    EXPECT_TRUE(cb.access("block")->isCodeblock());
    // BLOCK takes no number: assign answers false. NIL is accepted and clears the block.
    EXPECT_FALSE(cb.assign("BLOCK", Usual(1)));
    EXPECT_TRUE(cb.assign("BLOCK", Usual()));
    EXPECT_EQ(cb.BLOCK, nullptr);
    EXPECT_EQ(cb.className(), "S_CODEBLOCK");
}

}  // namespace
}  // namespace korvex
