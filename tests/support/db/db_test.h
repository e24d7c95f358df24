// A test of code on the database layer: a scratch directory mapped as
// drive T:, the errors raised during the test collected instead of shown,
// the layer's settings at their defaults, every work area closed after.
#pragma once

#include "dbclass/s_eset.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "tests/support/raised_errors.h"
#include "tests/support/scratch_drive.h"

namespace kxtest {

class DbTest : public ScratchDriveTest, public RaisedErrors {
protected:
    void SetUp() override {
        ScratchDriveTest::SetUp();
        if (HasFatalFailure()) return;
        kx::rdd::settings() = kx::rdd::Settings{};
        korvex::S_ESETINIT();
    }
    void TearDown() override {
        kx::rdd::DBCloseAll();
        ScratchDriveTest::TearDown();
        kx::rdd::settings() = kx::rdd::Settings{};
    }
};

}  // namespace kxtest
