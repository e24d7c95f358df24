/*
   REPORTS.PRG - printed reports of the stock control application
*/
#include "STOCK.CH"

*-----------------------------------------------------------------
FUNCTION ReportMenu()
   LOCAL nChoice

   nChoice := Alert("Report", {"Stock list", "Reorder list", "Cancel"})
   IF nChoice == 1
      StockList()
   ELSEIF nChoice == 2
      ReorderList()
   ENDIF
RETURN nChoice

*-----------------------------------------------------------------
PROCEDURE StockList
   LOCAL nLine := 0
   LOCAL nPage := 1
   LOCAL i

#ifdef NO_PRINTER
   SET PRINTER TO STOCK.TXT
#endif
   SET DEVICE TO PRINTER
   PageHeader(nPage)
   SELECT ITEMS
   GO TOP
   DO WHILE ! Eof()
      @ PRow() + 1, 0 SAY Items->Code + " " + Items->Descr + Str(Items->Qty, 8)
      nLine++
      IF nLine > 55
         EJECT
         nPage++
         PageHeader(nPage)
         nLine := 0
      ENDIF
      SKIP
   ENDDO
   FOR i := 1 TO 3
      @ PRow() + 1, 0 SAY ""
   NEXT
   @ PRow() + 1, 0 SAY "Total value: " + Str(ItemValue(), 12, 2)
   SET DEVICE TO SCREEN
   SET PRINTER TO
RETURN

*-----------------------------------------------------------------
STATIC PROCEDURE PageHeader(nPage)
   @ 0, 0  SAY APP_NAME
   @ 0, 60 SAY "Page " + LTrim(Str(nPage))
   @ 1, 0  SAY Replicate("-", 79)
RETURN

*-----------------------------------------------------------------
PROCEDURE ReorderList
   LOCAL aList := {}
   LOCAL n

   SELECT ITEMS
   SET FILTER TO Items->Qty < Items->MinQty
   GO TOP
   DO WHILE ! Eof()
      AAdd(aList, Items->Code + " " + Items->Descr)
      SKIP
   ENDDO
   SET FILTER TO

   TEXT
      Items to reorder. Function keys are not active on this screen:
      press any key to return.
   ENDTEXT
   FOR n := 1 TO Len(aList)
      ? aList[n]
   ENDFOR
   Inkey(0)
RETURN
