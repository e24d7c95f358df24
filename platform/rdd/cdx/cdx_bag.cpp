// The CDX driver (see cdx_bag.h).
#include "platform/rdd/cdx/cdx_bag.h"

#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/host_file.h"
#include "platform/rdd/page_sink.h"

#include <algorithm>
#include <sys/stat.h>

namespace kx::rdd {

namespace {

// The file as last read or written (device, inode, size, change time):
// every write replaces the file, so another writer shows as another stamp.
std::array<std::int64_t, 5> stampOf(const std::string& dosPath) {
    struct stat st {};
    auto host = dos::to_host_path(dosPath);
    if (!host || ::stat(host->c_str(), &st) != 0) return {};
    return {std::int64_t(st.st_dev), std::int64_t(st.st_ino), std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
            std::int64_t(st.st_mtim.tv_nsec)};
}

class ListOrder : public IndexOrder {
public:
    explicit ListOrder(OrderPtr order) : IndexOrder(order->kind()), order_(std::move(order)) {}

    const OrderInfo& info() const override { return order_->info(); }
    const OrderPtr& list() const { return order_; }
    void setList(OrderPtr order) {
        order_ = std::move(order);
        hint_ = Order::npos;
    }

    bool first(KeyEntry& at) override { return answer(0, at); }
    bool last(KeyEntry& at) override { return order_->size() > 0 && answer(order_->size() - 1, at); }
    bool seek(std::string_view prefix, KeyEntry& at, bool after) override {
        std::size_t lo = 0, hi = order_->size();
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            int c = order_->compare(order_->key(mid).substr(0, prefix.size()), prefix);
            if (after ? c <= 0 : c < 0) lo = mid + 1;
            else hi = mid;
        }
        return answer(lo, at);
    }
    bool next(KeyEntry& at) override {
        std::size_t pos = where(at);
        if (pos < order_->size() && order_->rec(pos) == at.rec && order_->key(pos) == at.key) ++pos;
        return answer(pos, at);
    }
    bool prev(KeyEntry& at) override {
        std::size_t pos = where(at);
        return pos > 0 && answer(pos - 1, at);
    }
    bool insertKey(std::string_view key, std::uint32_t rec) override {
        hint_ = Order::npos;
        return order_->insert(key, rec);
    }
    bool deleteKey(std::string_view key, std::uint32_t rec) override {
        hint_ = Order::npos;
        return order_->erase(key, rec);
    }
    void clear() override {
        hint_ = Order::npos;
        order_->clear();
    }
    std::uint64_t keyCount() override { return order_->size(); }

private:
    std::size_t where(const KeyEntry& at) const {
        if (hint_ < order_->size() && order_->rec(hint_) == at.rec && order_->key(hint_) == at.key) return hint_;
        return order_->positionOf(at.key, at.rec);
    }
    bool answer(std::size_t pos, KeyEntry& at) {
        if (pos >= order_->size()) return false;
        at.key.assign(order_->key(pos));
        at.rec = order_->rec(pos);
        hint_ = pos;
        return true;
    }

    OrderPtr order_;
    std::size_t hint_ = Order::npos;
};

}  // namespace

class CdxBag::Tag : public ListOrder {
public:
    using ListOrder::ListOrder;
};

std::unique_ptr<IndexOrder> listOrder(OrderPtr order) { return std::make_unique<ListOrder>(std::move(order)); }

CdxBag::CdxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf, bool create)
    : OrderBag(dosPath, IndexKind::Cdx), readOnly_(readOnly), keyTypeOf_(keyTypeOf) {
    if (!create) load();
}

CdxBag::~CdxBag() = default;

IndexOrder& CdxBag::order(std::size_t i) { return *tags_[i]; }

// Reads the file; tags read before keep their objects (the work area
// holds them) and take the new contents.
void CdxBag::load() {
    stamp_ = stampOf(path());
    CdxImage image = readCdx(readWholeFile(path()), path(), keyTypeOf_);
    for (auto& t : image.tags) {
        auto same = std::find_if(tags_.begin(), tags_.end(), [&](const auto& old) { return old->info().tag == t->info().tag; });
        if (same != tags_.end()) (*same)->setList(t);
        else tags_.push_back(std::make_unique<Tag>(t));
    }
}

void CdxBag::beginUpdate() {
    if (marked_) return;
    if (readOnly_) fail(gencode::kReadOnly, "Index file is read-only", path());
    if (fileExists(path())) {
        HostFile(path(), HostFile::Mode::ReadWrite).write(0, std::string(4, '\0'));
        stamp_ = stampOf(path());
    }
    marked_ = true;
}

void CdxBag::writeWhole() {
    CdxImage image;
    for (auto& t : tags_) {
        const OrderPtr& list = t->list();
        if (marked_) list->setVersion(list->version() + 1);
        image.tags.push_back(list);
    }
    writeFileThrough(path(), [&](PageSink& out) { writeCdx(image, out); });
    stamp_ = stampOf(path());
    marked_ = false;
}

void CdxBag::flush() {
    if (marked_) writeWhole();
}

void CdxBag::refresh() {
    if (marked_ || stampOf(path()) == stamp_) return;
    load();
}

IndexOrder& CdxBag::putTag(OrderPtr tag) {
    auto same = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t->info().tag == tag->info().tag; });
    if (same != tags_.end()) {
        tag->setVersion((*same)->list()->version());
        *same = std::make_unique<Tag>(tag);
    } else {
        tags_.push_back(std::make_unique<Tag>(tag));
        same = tags_.end() - 1;
    }
    IndexOrder& added = **same;
    bool wasMarked = marked_;
    writeWhole();
    if (wasMarked) beginUpdate();
    return added;
}

bool CdxBag::removeTag(const std::string& tag) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t->info().tag == tag; });
    if (it == tags_.end()) return false;
    tags_.erase(it);
    if (tags_.empty()) {
        dos::file_erase(path());
        marked_ = false;
    } else {
        writeWhole();
    }
    return true;
}

}  // namespace kx::rdd
