// Writes the data dictionary of the sample application (examples/stock) as
// a Capella DDE dictionary: its tables ITEMS and ORDERS with their fields
// and orders, a form and a view of each, the main menu and the help of the
// fields the programs ask for. The files are made through the database
// layer's description of a Capella DDE dictionary, with every index file,
// and dated on a fixed day so that writing them again gives the same
// bytes.
//
//   make-stock-dictionary DIR     (an existing host directory)
#include "dbclass/s_dbserver.h"
#include "dictionary/capella/schema.h"
#include "platform/dos/clock.h"
#include "platform/dos/drives.h"
#include "platform/error/error.h"

#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using kx::Usual;
using Values = std::vector<std::pair<const char*, Usual>>;

Usual N(double v, int width, int decimals = 0) { return Usual(kx::Number(v, width, decimals)); }

// The rows of each table, by its alias in the Capella description.
const std::vector<std::pair<const char*, std::vector<Values>>>& rows() {
    // clang-format off
    static const std::vector<std::pair<const char*, std::vector<Values>>> all = {
        {"ddDBase",
         {{{"DBASE_NAME", "STOCK"}, {"DBASE_CLAS", "StockDb"}, {"DBASE_DESC", "Stock control"},
           {"DBASE_DRIV", "DBFNTX"}, {"DBASE_PATH", "C:\\STOCK"}}}},
        {"ddtables",
         {{{"TABLE_FILE", "ITEMS.DBF"}, {"TABLE_ALIA", "ITEMS"}, {"TABLE_NAME", "Items"}, {"TABLE_PKEY", "CODE"},
           {"TABLE_PDUP", N(1, 2)}, {"TABLE_CLAS", "Items"}, {"TABLE_SUPE", "KXServer"}, {"TABLE_DRIV", "DBFNTX"},
           {"TABLE_NOTE", "The goods in stock"}, {"TABLE_ORDD", "ITEMCODE"}},
          {{"TABLE_FILE", "ORDERS.DBF"}, {"TABLE_ALIA", "ORDERS"}, {"TABLE_NAME", "Orders"}, {"TABLE_PKEY", "ORDNO"},
           {"TABLE_CLAS", "Orders"}, {"TABLE_SUPE", "KXServer"}, {"TABLE_DRIV", "DBFNTX"},
           {"TABLE_NOTE", "Orders to suppliers"}, {"TABLE_ORDD", "ORDNO"}}}},
        {"ddfields",
         {{{"TABLE_ALIA", "ITEMS"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "CODE"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(8, 3)}, {"FIELD_DESC", "Item code"}, {"FIELD_VALI", "!Empty(Code)"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FIELD_ORDE", N(2, 3)}, {"FIELD_NAME", "DESCR"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(30, 3)}, {"FIELD_DESC", "Description"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FIELD_ORDE", N(3, 3)}, {"FIELD_NAME", "QTY"}, {"FIELD_TYPE", "N"},
           {"FIELD_LEN", N(6, 3)}, {"FIELD_DESC", "Quantity on hand"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FIELD_ORDE", N(4, 3)}, {"FIELD_NAME", "MINQTY"}, {"FIELD_TYPE", "N"},
           {"FIELD_LEN", N(6, 3)}, {"FIELD_DESC", "Minimum quantity"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FIELD_ORDE", N(5, 3)}, {"FIELD_NAME", "PRICE"}, {"FIELD_TYPE", "N"},
           {"FIELD_LEN", N(10, 3)}, {"FIELD_DEC", N(2, 3)}, {"FIELD_DESC", "Unit price"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "ORDNO"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(8, 3)}, {"FIELD_DESC", "Order number"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FIELD_ORDE", N(2, 3)}, {"FIELD_NAME", "ORDDATE"}, {"FIELD_TYPE", "D"},
           {"FIELD_LEN", N(8, 3)}, {"FIELD_DESC", "Order date"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FIELD_ORDE", N(3, 3)}, {"FIELD_NAME", "SUPPLIER"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(30, 3)}, {"FIELD_DESC", "Supplier"}}}},
        {"ddindexs",
         {{{"TABLE_ALIA", "ITEMS"}, {"NTX_ORDER", N(1, 2)}, {"NTX_EXPR", "CODE"}, {"NTX_UNIQUE", true},
           {"NTX_TAG", "ITEMCODE"}},
          {{"TABLE_ALIA", "ORDERS"}, {"NTX_ORDER", N(1, 2)}, {"NTX_EXPR", "ORDNO"}, {"NTX_TAG", "ORDNO"}}}},
        {"ddForms",
         {{{"TABLE_ALIA", "ITEMS"}, {"FORM_NO", N(1, 2)}, {"FORM_TITLE", "Item"}, {"FORM_STATU", "Enter an item"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(1, 2)}, {"FORM_TITLE", "Order"},
           {"FORM_STATU", "Enter an order"}}}},
        {"ddFGets",
         {{{"TABLE_ALIA", "ITEMS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "CODE"}, {"EDIT_ORDER", N(1, 3)},
           {"EDIT_PROW", N(2, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Code"}, {"EDIT_GROW", N(2, 3)},
           {"EDIT_GCOL", N(16, 3)}, {"EDIT_PICT", "@!"}, {"EDIT_VALID", "!Empty(Code)"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "DESCR"}, {"EDIT_ORDER", N(2, 3)},
           {"EDIT_PROW", N(3, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Description"}, {"EDIT_GROW", N(3, 3)},
           {"EDIT_GCOL", N(16, 3)}},
          {{"TABLE_ALIA", "ITEMS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "QTY"}, {"EDIT_ORDER", N(3, 3)},
           {"EDIT_PROW", N(4, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "On hand"}, {"EDIT_GROW", N(4, 3)},
           {"EDIT_GCOL", N(16, 3)}, {"EDIT_PICT", "99999"}},
          {{"TABLE_ALIA", "ITEMS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "PRICE"}, {"EDIT_ORDER", N(4, 3)},
           {"EDIT_PROW", N(5, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Price"}, {"EDIT_GROW", N(5, 3)},
           {"EDIT_GCOL", N(16, 3)}, {"EDIT_PICT", "9999999.99"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "ORDNO"}, {"EDIT_ORDER", N(1, 3)},
           {"EDIT_PROW", N(2, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Order"}, {"EDIT_GROW", N(2, 3)},
           {"EDIT_GCOL", N(16, 3)}, {"EDIT_PICT", "@!"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "ORDDATE"}, {"EDIT_ORDER", N(2, 3)},
           {"EDIT_PROW", N(3, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Date"}, {"EDIT_GROW", N(3, 3)},
           {"EDIT_GCOL", N(16, 3)}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "SUPPLIER"}, {"EDIT_ORDER", N(3, 3)},
           {"EDIT_PROW", N(4, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Supplier"}, {"EDIT_GROW", N(4, 3)},
           {"EDIT_GCOL", N(16, 3)}}}},
        {"ddViews",
         {{{"TABLE_ALIA", "ITEMS"}, {"VIEW_NO", N(1, 2)}, {"VIEW_TITLE", "Items"}},
          {{"TABLE_ALIA", "ORDERS"}, {"VIEW_NO", N(1, 2)}, {"VIEW_TITLE", "Orders"}}}},
        {"ddVCols",
         {{{"TABLE_ALIA", "ITEMS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "CODE"}, {"VCOL_ORDER", N(1, 3)},
           {"VCOL_CBLOC", "Code"}, {"VCOL_HEADI", "Code"}},
          {{"TABLE_ALIA", "ITEMS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "DESCR"}, {"VCOL_ORDER", N(2, 3)},
           {"VCOL_CBLOC", "Descr"}, {"VCOL_HEADI", "Description"}},
          {{"TABLE_ALIA", "ITEMS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "QTY"}, {"VCOL_ORDER", N(3, 3)},
           {"VCOL_CBLOC", "Qty"}, {"VCOL_PICTU", "99999"}, {"VCOL_HEADI", "On hand"}},
          {{"TABLE_ALIA", "ORDERS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "ORDNO"}, {"VCOL_ORDER", N(1, 3)},
           {"VCOL_CBLOC", "OrdNo"}, {"VCOL_HEADI", "Order"}},
          {{"TABLE_ALIA", "ORDERS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "ORDDATE"}, {"VCOL_ORDER", N(2, 3)},
           {"VCOL_CBLOC", "OrdDate"}, {"VCOL_HEADI", "Date"}},
          {{"TABLE_ALIA", "ORDERS"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "SUPPLIER"}, {"VCOL_ORDER", N(3, 3)},
           {"VCOL_CBLOC", "Supplier"}, {"VCOL_HEADI", "Supplier"}}}},
        {"ddMenus", {{{"MENU_NAME", "MAIN"}, {"MENU_TITLE", "Stock Control"}, {"MENU_CHOIC", N(1, 2)}}}},
        {"ddMItems",
         {{{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(1, 2)}, {"MITEM_PROM", "Items"},
           {"MITEM_MESS", "Look at and change the items"}, {"MITEM_SELE", N(1, 1)}, {"MITEM_BLOC", "ItemMenu()"},
           {"MITEM_MODU", "ITEMS"}},
          {{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(2, 2)}, {"MITEM_PROM", "Orders"},
           {"MITEM_MESS", "Orders to suppliers"}, {"MITEM_SELE", N(1, 1)}, {"MITEM_BLOC", "OrderMenu()"},
           {"MITEM_MODU", "STOCK"}},
          {{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(3, 2)}, {"MITEM_PROM", "Reports"},
           {"MITEM_MESS", "Stock and reorder lists"}, {"MITEM_SELE", N(1, 1)}, {"MITEM_BLOC", "ReportMenu()"},
           {"MITEM_MODU", "REPORTS"}}}},
        {"ddhelp",
         {{{"PROC_NAME", "ADDITEM"}, {"PROC_VAR", "CCODE"}, {"TITLE_TXT", "Item code"},
           {"HLP_TXT", "The code of the new item: up to eight letters and digits, unique in the table."}},
          {{"PROC_NAME", "ADDITEM"}, {"PROC_VAR", "CDESCR"}, {"TITLE_TXT", "Description"},
           {"HLP_TXT", "What the item is, as the stock list shows it."}},
          {{"PROC_NAME", "ADDITEM"}, {"PROC_VAR", "NQTY"}, {"TITLE_TXT", "Quantity on hand"},
           {"HLP_TXT", "How many are in stock now. See also the item code."}, {"POINT_PROC", "ADDITEM"},
           {"POINT_VAR", "CCODE"}}}},
    };
    // clang-format on
    return all;
}

void write(const std::string& dosDirectory) {
    const std::shared_ptr<korvex::S_DATABASE> dictionary = korvex::S_DDDATABASE(nullptr, std::string("DBFNTX"));
    korvex::GDCPHELPTABLE(*dictionary);
    dictionary->PATH(Usual(dosDirectory));
    for (const korvex::TableSpecPtr& table : dictionary->TABLES) {
        if (!table->CREATE()) throw std::runtime_error("cannot create " + table->FULLFILENAME());
    }
    dictionary->NETUSE(0);  // the help table too
    for (const auto& [alias, records] : rows()) {
        const korvex::TableSpecPtr table = dictionary->TABLEGET(Usual(alias));
        if (!table || !table->DATASERVER) throw std::runtime_error(std::string("cannot open ") + alias);
        for (const Values& values : records) {
            if (!table->DATASERVER->ADDREC()) throw std::runtime_error(std::string("cannot append to ") + alias);
            for (const auto& [field, value] : values) {
                if (!table->DATASERVER->server().fieldPut(field, value))
                    throw std::runtime_error(std::string("no field ") + field + " in " + alias);
            }
        }
    }
    dictionary->REINDEX();
    dictionary->CLOSE();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-stock-dictionary DIR\n";
        return 2;
    }
    const kx::dos::HostToDos dos = kx::dos::hostToDos(argv[1]);
    if (!dos.ok) {
        std::cerr << "make-stock-dictionary: " << argv[1] << ": " << dos.error << "\n";
        return 2;
    }
    kx::dos::setClock([] { return kx::dos::ClockReading{1994, 3, 7, 9, 0, 0, 0}; });
    // Any fault of the database layer ends the program with its message.
    kx::HandlerGuard faults([](const kx::Error& error) -> Usual { throw std::runtime_error(error.message()); });
    try {
        write(dos.dosPath + "\\");
    } catch (const std::exception& e) {
        std::cerr << "make-stock-dictionary: " << e.what() << "\n";
        return 1;
    }
    std::cout << "The Capella DDE dictionary of the stock sample is in " << argv[1] << "\n";
    return 0;
}
