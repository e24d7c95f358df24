/*
   STOCK.PRG - Stock Control, main program

   Starts the application: opens the tables, shows the main menu and
   dispatches to the item, order and report modules.
*/
#include "STOCK.CH"
#include "inkey.ch"

REQUEST DBFNTX
ANNOUNCE StockMain

PUBLIC gUser  := "SYSTEM"
PUBLIC gDrive := "C:"

SET TALK OFF
SET SAFETY OFF
SET DATE BRITISH
SET DELETED ON

CLEARSCREEN
SAYCENTER 2, APP_NAME + " " + APP_VERSION

IF OpenTables()
   MainMenu()
ENDIF
CloseTables()
CLEAR ALL
QUIT

*-----------------------------------------------------------------
FUNCTION OpenTables()
   LOCAL lOk := .T.

   USE ITEMS INDEX ITEMCODE NEW
   IF NetErr()
      Alert("Items table is in use")
      lOk := .F.
   ENDIF
   USE ORDERS INDEX ORDNO NEW
   SELECT ITEMS
RETURN lOk

*-----------------------------------------------------------------
PROCEDURE CloseTables
   CLOSE DATABASES
   COMMIT
RETURN

*-----------------------------------------------------------------
FUNCTION MainMenu()
   LOCAL nChoice := 1
   LOCAL aMenu := { "Items", "Orders", "Reports", "Quit" }

   DO WHILE .T.
      CLEARSCREEN
      STATUSLINE "Choose a module, Esc to leave"
      nChoice := AChoice(5, 30, 10, 50, aMenu, , , nChoice)
      DO CASE
      CASE nChoice == 1
         ItemMenu()
      CASE nChoice == 2
         OrderMenu()
      CASE nChoice == 3
         ReportMenu()
      OTHERWISE
         EXIT
      ENDCASE
   ENDDO
RETURN NIL

*-----------------------------------------------------------------
FUNCTION OrderMenu()
   LOCAL cSupplier := Space(20)
   LOCAL nCount := 0

   SELECT ORDERS
   GO TOP
   DO WHILE ! Eof()
      IF Orders->OrdDate < TODAY - REORDER_DAYS
         nCount++
      ENDIF
      SKIP
   ENDDO
   @ 5, 10 SAY "Overdue orders: " + LTrim(Str(nCount))
   @ 7, 10 SAY "Supplier" GET cSupplier PICTURE "@!"
   READ
   IF LastKey() != K_ESC .AND. .NOT. ISBLANK(cSupplier)
      LOCATE FOR Orders->Supplier = AllTrim(cSupplier)
      IF Found()
         @ 9, 10 SAY "First order: " + Orders->OrdNo
      ENDIF
   ENDIF
   Inkey(0)
RETURN nCount
