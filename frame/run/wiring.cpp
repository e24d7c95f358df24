// Where the subsystems plug into the frame. Each subsystem that lands adds
// its entries here: its functions into the table of later steps, its
// dictionary source into the data-source list.
#include "frame/run/wiring.h"

#include "frame/run/steps.h"
#include "frame/services/datasources.h"

#include <memory>
#include <string>

namespace korvex {
namespace {

// A dictionary source whose reader is not in this build: it has its place
// and caption in the list, so the input format numbers stay right.
class PENDINGDATASOURCE : public KXDATASOURCE {
public:
    explicit PENDINGDATASOURCE(std::string caption) : caption_(std::move(caption)) {}
    std::string CAPTION() const override { return caption_; }
    int EXISTINDRIVEPATH(const std::string&) override { throw unavailable(); }
    std::string SUSPECTEDRDD(const std::string&) override { throw unavailable(); }

private:
    STEPUNAVAILABLE unavailable() const {
        return STEPUNAVAILABLE("The " + caption_ + " dictionary source is not yet available in this version of Korvex");
    }
    std::string caption_;
};

}  // namespace

void INSTALLRUNSTEPS() {
    // Nothing of the later steps is in this build yet: every entry of
    // RUNSTEPS() stays empty.
}

void REGISTERDATASOURCES() {
    if (!KXDSLIST().empty()) return;
    for (const char* caption : {"Orvane Qarn", "Capella DDE", "Zachary", "Generic Data Dictionary"}) {
        KXDSLISTADD(std::make_shared<PENDINGDATASOURCE>(caption));
    }
}

}  // namespace korvex
