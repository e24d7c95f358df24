// The screens of an Orvane Qarn dictionary into the GDD: help texts,
// menus with their items, windows, forms with their controls, and browses
// with their columns.
#include "dictionary/orvane/gddrows.h"
#include "dictionary/orvane/reader.h"
#include "dictionary/orvane/sets.h"
#include "dictionary/source/ids.h"
#include "dictionary/source/reader.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"

#include <utility>
#include <vector>

namespace korvex {

void gdoqReadHelp(GdoqReading& r) {
    PROGRESS2("Reading help file...");
    S_DBSERVER& help = *r.HELP;
    for (help.server().goTop(); !help.server().eof(); help.server().skip()) {
        S_DBSERVER& out = *r.DDHELP;
        gdAppendKeyed(out, "HELP_ID", "DDHELP1");
        out.server().fieldPut("AP_ID", kx::Usual(r.appId));
        gdCopyFields(
            out, help,
            {{"HELP_NAME", "HELP_KEY"}, {"HELP_VAR", "VARIABLE"}, {"HELP_TITLE", "SUBJECT"}, {"HELP_TXT", "HELP"}});
    }
}

// MNU's first order groups the rows by MENU_ID: the first row of a group
// opens the menu and is its first item. An item that opens another menu
// names it by CHILD_ID, which may come later in the file, so the items'
// links are set once every menu has its key.
void gdoqReadMenus(GdoqReading& r) {
    PROGRESS2("Reading menus...");
    S_DBSERVER& mnu = *r.MNU;
    S_DBSERVER& menus = *r.DDMENUS;
    S_DBSERVER& items = *r.DDMITEMS;
    std::vector<std::pair<std::string, std::string>> menuKeys;  // {new MENU_ID, source MENU_ID}
    // {the DDMITEMS record, its CHILD_ID}: the rows are found again by
    // record number, whatever else the table holds.
    std::vector<std::pair<long, std::string>> children;

    mnu.server().goTop();
    while (!mnu.server().eof()) {
        const std::string sourceId = gdFieldText(mnu, "MENU_ID");
        const std::string menuId = gdAppendKeyed(menus, "MENU_ID", "DDMENUS1");
        menus.server().fieldPut("AP_ID", kx::Usual(r.appId));
        menus.server().fieldPut("MENU_NAME", kx::Usual(sourceId));
        menus.server().fieldPut("MENU_KILLM", kx::Usual(gdoqFlag(mnu, "KEEPMENU")));
        menuKeys.emplace_back(menuId, sourceId);

        for (int item = 1; !mnu.server().eof() && gdFieldText(mnu, "MENU_ID") == sourceId;
             ++item, mnu.server().skip()) {
            gdAppendKeyed(items, "MI_ID", "DDMITEM1");
            items.server().fieldPut("MENU_ID", kx::Usual(menuId));
            items.server().fieldPut("MI_ORDER", kx::Usual(item));
            items.server().fieldPut("MI_PROMPT", kx::Usual(kx::StrTran(gdFieldText(mnu, "PROMPT"), "~", "&")));
            gdCopyFields(
                items, mnu,
                {{"MI_MESSAGE", "MESSAGE"}, {"MI_SELECT", "SELECTABLE"}, {"MI_BLOCK", "BLOCK"}, {"MI_ACCL", "HOTKEY"}});
            items.server().fieldPut("MI_CHECKED", kx::Usual(gdoqFlag(mnu, "IS_SETTING")));
            const std::string child = gdFieldText(mnu, "CHILD_ID");
            if (!kx::RTrim(child).empty()) children.emplace_back(items.server().recNo(), child);
        }
    }

    for (const auto& [record, child] : children) {
        for (const auto& [menuId, sourceId] : menuKeys) {
            if (sourceId != child) continue;
            items.server().goTo(record);
            if (!items.RECLOCK(kx::Usual(), kx::Usual(true)))
                PROCESSFATAL("Cannot obtain control of " + items.NAME() + " record");
            items.server().fieldPut("MI_MENU_ID", kx::Usual(menuId));
            break;
        }
    }
}

void gdoqReadWindows(GdoqReading& r) {
    PROGRESS2("Reading windows...");
    S_DBSERVER& windows = *r.WINDOWS;
    for (windows.server().goTop(); !windows.server().eof(); windows.server().skip()) {
        S_DBSERVER& out = *r.DDWINS;
        gdAppendKeyed(out, "WIN_ID", "DDWINS1");
        out.server().fieldPut("AP_ID", kx::Usual(r.appId));
        gdCopyFields(out, windows,
                     {{"WIN_CAPTIO", "WIN_NAME"},
                      {"WIN_COLOR", "COLOR"},
                      {"WIN_TOP", "FR_TOP"},
                      {"WIN_LEFT", "FR_LEFT"},
                      {"WIN_BOTTOM", "FR_BOTT"},
                      {"WIN_RIGHT", "FR_RIGHT"},
                      {"WIN_FTTXT", "FOOTER_TXT"},
                      {"WIN_FTCLR", "FOOTER_CLR"},
                      {"WIN_TTXT", "TITLE_TXT"},
                      {"WIN_TCLR", "TITLE_CLR"},
                      {"WIN_FRCHRS", "FRAME_CHRS"},
                      {"WIN_FRCLR", "FRAME_CLR"},
                      {"WIN_STYLE", "ATTRIBUTE"},
                      {"WIN_LOCALS", "LOCALS"},
                      {"WIN_SET_NO", "WIN_SET_NO"}});
        out.server().fieldPut("TB_ID", kx::Usual(GDALIAS2ID(*r.DDTABLES, gdFieldText(windows, "ALIAS"), r.dbId)));
        const std::string set = gdFieldText(windows, "WIN_SET");
        if (!kx::RTrim(set).empty())
            out.server().fieldPut("WS_ID", kx::Usual(GDOQWSIDGETCREATE(*r.DDWSETS, set, r.appId)));
    }
}

// WINFORMS' first order groups the rows by FORM_NAME: the first row of a
// group opens the form, and every row of the group is one of its gets.
void gdoqReadForms(GdoqReading& r) {
    PROGRESS2("Reading forms...");
    S_DBSERVER& winforms = *r.WINFORMS;
    S_DBSERVER& forms = *r.DDFORMS;
    S_DBSERVER& controls = *r.DDFCONTS;
    winforms.server().goTop();
    while (!winforms.server().eof()) {
        const std::string name = gdFieldText(winforms, "FORM_NAME");
        const std::string formId = gdAppendKeyed(forms, "FORM_ID", "DDFORMS1");
        forms.server().fieldPut("AP_ID", kx::Usual(r.appId));
        forms.server().fieldPut("FORM_TITLE", kx::Usual(name));
        forms.server().fieldPut("FORM_NAME", kx::Usual(kx::StrTran(kx::AllTrim(name), " ", "_")));
        forms.server().fieldPut("TB_ID",
                                kx::Usual(GDALIAS2ID(*r.DDTABLES, gdFieldText(winforms, "FORM_ALIAS"), r.dbId)));

        for (; !winforms.server().eof() && gdFieldText(winforms, "FORM_NAME") == name; winforms.server().skip()) {
            gdAppendKeyed(controls, "FC_ID", "DDFCONT1");
            controls.server().fieldPut("FORM_ID", kx::Usual(formId));
            controls.server().fieldPut("FIELD_NAME", kx::Usual(kx::Upper(gdFieldText(winforms, "GET_NAME"))));
            gdCopyFields(controls, winforms,
                         {{"FC_ORDER", "GET_ID"},
                          {"FC_GROW", "GET_ROW"},
                          {"FC_GCOL", "GET_COL"},
                          {"FC_GDISP", "GET_DISP"},
                          {"FC_PICTURE", "GET_PICT"},
                          {"FC_WHEN", "GET_PREB"},
                          {"FC_VALID", "GET_POSTB"},
                          {"FC_PBEFORE", "SAY_BEFORE"},
                          {"FC_PAFTER", "SAY_AFTER"}});
        }
    }
}

// A browse's columns are the WINTBCOL rows of its WIN_NAME; its table is
// the one the first column names.
void gdoqReadBrowses(GdoqReading& r) {
    PROGRESS2("Reading browses...");
    S_DBSERVER& browses = *r.WINTBROW;
    S_DBSERVER& columns = *r.WINTBCOL;
    for (browses.server().goTop(); !browses.server().eof(); browses.server().skip()) {
        S_DBSERVER& out = *r.DDBROWSE;
        const std::string browseId = gdAppendKeyed(out, "BR_ID", "DDBROWS1");
        out.server().fieldPut("AP_ID", kx::Usual(r.appId));
        gdCopyFields(out, browses,
                     {{"BR_NAME", "WIN_NAME"},
                      {"BR_CLRSPEC", "COLORSPEC"},
                      {"BR_HEADSEP", "HEADSEP"},
                      {"BR_COLSEP", "COLSEP"},
                      {"BR_FREEZE", "FREEZE"},
                      {"BR_HISCOPE", "HISCOPE"},
                      {"BR_LOSCOPE", "LOSCOPE"}});
        out.server().fieldPut("BR_AUTOLIT", kx::Usual(gdoqFlag(browses, "AUTOLITE")));

        const std::string name = gdFieldText(browses, "WIN_NAME");
        columns.server().seek(kx::Usual(name), false);
        // At end of file the empty row's alias is blank.
        out.server().fieldPut("TB_ID",
                              kx::Usual(GDALIAS2ID(*r.DDTABLES, kx::RTrim(gdFieldText(columns, "ALIAS")), r.dbId)));
        for (; !columns.server().eof() && gdFieldText(columns, "WIN_NAME") == name; columns.server().skip()) {
            S_DBSERVER& column = *r.DDBCOLS;
            gdAppendKeyed(column, "BC_ID", "DDBCOLS1");
            column.server().fieldPut("BR_ID", kx::Usual(browseId));
            gdCopyFields(column, columns,
                         {{"BC_ORDER", "COLUMNNO"},
                          {"BC_BLOCK", "BLOCK"},
                          {"BC_HEADING", "HEADING"},
                          {"BC_FOOTER", "FOOTING"},
                          {"BC_WIDTH", "COLWIDTH"},
                          {"FIELD_NAME", "FIELD_NAME"}});
        }
    }
}

}  // namespace korvex
