// The shell window, its menu with hyperlabels, accelerators and icon.
#include "platform/gui/shell.h"
#include "platform/value/clipper.h"

#include <cctype>
#include <functional>
#include <stdexcept>

#include "platform/gui/application.h"
#include "platform/gui/backend.h"
#include "platform/resources/embedded.h"

namespace kx::gui {

namespace {

// Builds menus, accelerators and icons from a resource script and routes the shell's commands. A
// key gives a command id, the id finds a menu item, the item's registered name finds the handler;
// each step that finds nothing gives false. Names and key texts are upper-cased on both sides
// before they are compared. The shell keeps its menu, icon and status settings itself, so they can
// be set before a peer exists and are passed on when one is made.
Menu::Item convert(const res::MenuItem& m) {
    Menu::Item item;
    item.id = m.id;
    item.text = m.text;
    item.popup = m.popup;
    item.separator = m.separator;
    for (const auto& sub : m.items) item.items.push_back(convert(sub));
    return item;
}

// Serves const and plain item lists alike; the pointer type follows from the list, and decltype
// does not evaluate items[0], so an empty list is fine. Searches depth first, a popup before its
// own items, and the first match wins.
template <class Items, class Pred>
auto* findItem(Items& items, Pred pred) {
    using Ptr = decltype(&items[0]);
    // A std::function, since the lambda has to call itself for the submenus.
    std::function<Ptr(Items&)> walk = [&](Items& list) -> Ptr {
        for (auto& i : list) {
            if (!i.separator && pred(i)) return &i;
            if (Ptr f = walk(i.items)) return f;
        }
        return nullptr;
    };
    return walk(items);
}

}  // namespace

// ---- Accelerator ----------------------------------------------------------------

Accelerator::Accelerator(const res::Script& script, std::string_view resourceName)
    : table_(script.acceleratorTable(resourceName)) {
    // Only a pointer is kept, so the table must outlive this object.
    if (!table_)
        throw std::out_of_range("resource script " + script.name + " has no accelerators " + std::string(resourceName));
}

int Accelerator::commandFor(std::string_view keyText) const {
    // The first entry with the key wins. The result 0 stands for no match, which key() relies on.
    for (const auto& a : table_->entries)
        if (kx::Upper(a.keyText()) == kx::Upper(keyText)) return a.command;
    return 0;
}

// ---- Menu ---------------------------------------------------------------------------

Menu::Menu(const res::Script& script, std::string_view resourceName) {
    const res::MenuTemplate* t = script.menu(resourceName);
    if (!t) throw std::out_of_range("resource script " + script.name + " has no menu " + std::string(resourceName));
    // The items are copied, submenus included, because registerItem() writes the hyperlabels into
    // them.
    for (const auto& m : t->items) items_.push_back(convert(m));
}

bool Menu::registerItem(int id, std::string name, std::string caption, std::string description,
                        std::string helpContext) {
    // Items without an id hold 0, so a search for 0 would label the first of them. Registering an
    // id again replaces all four texts.
    Item* item = id == 0 ? nullptr : findItem(items_, [id](const Item& i) { return i.id == id; });
    if (!item) return false;
    item->name = std::move(name);
    item->caption = std::move(caption);
    item->description = std::move(description);
    item->helpContext = std::move(helpContext);
    return true;
}

const Menu::Item* Menu::item(int id) const {
    if (id == 0) return nullptr;  // popups without an id
    return findItem(items_, [id](const Item& i) { return i.id == id; });
}

const Menu::Item* Menu::itemByName(std::string_view name) const {
    std::string wanted = kx::Upper(name);
    // Items without a hyperlabel have an empty name; without this test an empty request would
    // match one of them.
    return findItem(items_, [&](const Item& i) { return !i.name.empty() && kx::Upper(i.name) == wanted; });
}

// ---- Icon ---------------------------------------------------------------------------

Icon::Icon(const res::Script& script, std::string_view resourceName) : name_(resourceName) {
    data_ = res::iconData(script, resourceName);
    if (!data_)
        throw std::out_of_range("resource script " + script.name + " has no built-in icon " +
                                std::string(resourceName));
}

// ---- ShellWindow -----------------------------------------------------------------------

ShellWindow::ShellWindow(Window* owner) : Window(owner) { setName("SHELLWINDOW"); }

// Called here while the menu, icon and handlers still exist; the base class destructor runs only
// after these members are gone.
ShellWindow::~ShellWindow() { destroy(); }

std::unique_ptr<WindowPeer> ShellWindow::makePeer() {
    std::unique_ptr<WindowPeer> peer = Window::makePeer();
    // Hands over what was set while there was no peer; the setters below only store the value
    // then.
    if (menu_) peer->setMenu(*menu_);
    if (icon_) peer->setIcon(*icon_);
    if (statusBar_) peer->showStatusBar(statusBarTime_);
    if (!statusText_.empty()) peer->setStatusText(statusText_);
    return peer;
}

void ShellWindow::setMenu(std::unique_ptr<Menu> menu) {
    menu_ = std::move(menu);
    if (peer() && menu_) peer()->setMenu(*menu_);
}

void ShellWindow::setIcon(std::unique_ptr<Icon> icon) {
    icon_ = std::move(icon);
    if (peer() && icon_) peer()->setIcon(*icon_);
}

void ShellWindow::enableStatusBar(bool showTime) {
    statusBar_ = true;
    statusBarTime_ = showTime;
    if (peer()) peer()->showStatusBar(showTime);
}

void ShellWindow::setStatusText(std::string text) {
    statusText_ = std::move(text);
    if (peer()) peer()->setStatusText(statusText_);
}

// One handler a name: a second registration, in whatever case, replaces the first.
void ShellWindow::onCommand(std::string name, std::function<void()> fn) { commands_[kx::Upper(name)] = std::move(fn); }

bool ShellWindow::command(int itemId) {
    if (!menu_) return false;
    const Menu::Item* item = menu_->item(itemId);
    // An item that was never given a hyperlabel has no command to run.
    if (!item || item->name.empty()) return false;
    return command(item->name);
}

bool ShellWindow::command(std::string_view name) {
    auto it = commands_.find(kx::Upper(name));
    if (it == commands_.end()) return false;
    // Copied because the command may register another handler under its own name while it runs. No
    // member is read after the call.
    auto fn = it->second;
    fn();
    return true;
}

bool ShellWindow::key(std::string_view keyText) {
    if (!menu_ || !menu_->accelerator()) return false;
    int id = menu_->accelerator()->commandFor(keyText);
    // Tests for 0 before looking up the item. An accelerator whose id has no named menu item, or
    // whose name has no handler, gives false as well.
    return id != 0 && command(id);
}

}  // namespace kx::gui
