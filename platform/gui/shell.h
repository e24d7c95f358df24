// The MDI shell window with its menu, accelerators, icon and status bar.
//
// Menu commands reach code by name: each menu item carries a hyperlabel
// whose name is the command ("FILEOPEN"); the shell calls the handler
// registered under that name with onCommand(). An accelerator gives a menu
// item id, which leads to the same handler.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"
#include "platform/resources/script.h"

namespace kx::gui {

class Accelerator {
public:
    // Throws std::out_of_range when the script has no such table.
    Accelerator(const res::Script& script, std::string_view resourceName);
    // System code derives its own resource classes (a menu's accelerator
    // class); the shell and menu delete them through these bases.
    virtual ~Accelerator() = default;
    const std::vector<res::Accelerator>& entries() const { return table_->entries; }
    // The command id for a key ("Ctrl+C", "Alt+F4", case ignored); 0 when none.
    int commandFor(std::string_view keyText) const;

private:
    const res::AcceleratorTable* table_;
};

class Menu {
public:
    struct Item {
        int id = 0;
        std::string text;  // as in the template: "&Convert\tCtrl+C"
        bool popup = false;
        bool separator = false;
        // hyperlabel, set by registerItem
        std::string name;
        std::string caption;
        std::string description;  // status-bar text while the item is highlighted
        std::string helpContext;
        std::vector<Item> items;
    };

    // Throws std::out_of_range when the script has no such menu.
    Menu(const res::Script& script, std::string_view resourceName);
    virtual ~Menu() = default;
    // Gives item id its hyperlabel; false when the menu has no item with that
    // id (a popup has an id only when its script gives one after its text:
    // POPUP "&File", 7129).
    bool registerItem(int id, std::string name, std::string caption, std::string description = {},
                      std::string helpContext = {});
    const std::vector<Item>& items() const { return items_; }
    const Item* item(int id) const;
    const Item* itemByName(std::string_view name) const;

    void setAccelerator(std::unique_ptr<Accelerator> accelerator) { accelerator_ = std::move(accelerator); }
    const Accelerator* accelerator() const { return accelerator_.get(); }

private:
    std::vector<Item> items_;
    std::unique_ptr<Accelerator> accelerator_;
};

class Icon {
public:
    // Throws std::out_of_range when the script has no such icon or its file
    // is not built in.
    Icon(const res::Script& script, std::string_view resourceName);
    virtual ~Icon() = default;
    const std::string& name() const { return name_; }
    const std::string& data() const { return *data_; }  // the .ico file's bytes

private:
    std::string name_;
    const std::string* data_;
};

class ShellWindow : public Window {
public:
    explicit ShellWindow(Window* owner = nullptr);
    ~ShellWindow() override;

    void setMenu(std::unique_ptr<Menu> menu);
    Menu* menu() const { return menu_.get(); }
    void setIcon(std::unique_ptr<Icon> icon);
    const Icon* icon() const { return icon_.get(); }

    // The status bar, optionally with a clock showing the time.
    void enableStatusBar(bool showTime);
    bool statusBar() const { return statusBar_; }
    bool statusBarTime() const { return statusBarTime_; }
    void setStatusText(std::string text);
    const std::string& statusText() const { return statusText_; }

    void onCommand(std::string name, std::function<void()> fn);
    // Runs the command of a menu item (by id) or by command name. False when
    // the item is unknown or nothing handles its command.
    bool command(int itemId);
    bool command(std::string_view name);
    // A key pressed in the shell: its accelerator's command. False when no
    // accelerator has that key.
    bool key(std::string_view keyText);

protected:
    std::unique_ptr<WindowPeer> makePeer() override;

private:
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<Icon> icon_;
    bool statusBar_ = false;
    bool statusBarTime_ = false;
    std::string statusText_;
    std::map<std::string, std::function<void()>> commands_;
};

}  // namespace kx::gui
