/*
   STOCK.CH - everything the stock programs need, in one include.
*/
#include "CONFIG.CH"
#include "SCREEN.CH"
#include "FIELDS.CH"
// FIELDS.CH - the fields of the stock tables, declared once

FIELD Code, Descr, Qty, MinQty, Price IN Items
FIELD OrdNo, OrdDate, Supplier IN Orders
MEMVAR gUser, gDrive
// ITEMS.PRG - maintenance of the items table
#include "FUZZ.CH"
#include "inkey.ch"

#define ITEM_CODE_LEN 8

STATIC nLastCode := 0
STATIC aColumns := {{"Code", 8}, {"Description", 30}}

*-----------------------------------------------------------------
FUNCTION ItemMenu()
   LOCAL nKey := 0

   SELECT ITEMS
   SET ORDER TO 1
   GO TOP
   DO WHILE nKey != K_ESC
      ShowItem()
      nKey := Inkey(0)
      DO CASE
      CASE nKey == K_DOWN
         SKIP
         IF Eof()
            GO BOTTOM
         ENDIF
      CASE nKey == K_UP
         SKIP -1
      CASE nKey == K_INS
         AddItem()
      CASE nKey == K_DEL
         DeleteItem()
      ENDCASE
   ENDDO
RETURN NIL

*-----------------------------------------------------------------
STATIC PROCEDURE ShowItem
   @ 4, 5 SAY "Code       " + Items->Code
   @ 5, 5 SAY "Description" + Items->Descr
   @ 6, 5 SAY "On hand    " + Str(Items->Qty, 6)
   IF Items->Qty < Items->MinQty
      @ 7, 5 SAY "Below minimum - reorder"
   ENDIF
RETURN

*-----------------------------------------------------------------
STATIC FUNCTION AddItem()
   LOCAL cCode  := Space(ITEM_CODE_LEN)
   LOCAL cDescr := Space(30)
   LOCAL nQty   := 0

   @ 10, 5 SAY "New code" GET cCode PICTURE "@!"
   @ 11, 5 SAY "Descr   " GET cDescr
   @ 12, 5 SAY "Qty     " GET nQty PICTURE "99999"
   READ
   IF LastKey() == K_ESC
      RETURN .F.
   ENDIF
   SEEK cCode
   IF Found()
      Alert("Code " + cCode + " exists already")
      RETURN .F.
   ENDIF
   APPEND BLANK
   REPLACE Code WITH cCode, ;
           Descr WITH cDescr, ;   // as typed
           Qty WITH nQty
   nLastCode = nLastCode + 1
   BEEPOK()
RETURN .T.

*-----------------------------------------------------------------
STATIC FUNCTION DeleteItem()
   IF Alert("Delete " + AllTrim(Items->Descr) + "?", {"Yes", "No"}) == 1
      IF RLock()
         DELETE
         UNLOCK
      ENDIF
   ENDIF
RETURN NIL

*-----------------------------------------------------------------
FUNCTION ItemValue()
   LOCAL nTotal := 0

   SELECT ITEMS
   GO TOP
   DO WHILE ! Eof()
      nTotal += Items->Qty * Items->Price
      SKIP
   ENDDO
RETURN nTotal
