// CONFIG.CH - settings of the stock control application

#define APP_NAME      "Stock Control"
#define APP_VERSION   "2.3"
#define MAX_ITEMS     5000
#define REORDER_DAYS  14
#define CRLF          _CHR(13) + _CHR(10)
#define NO_PRINTER
#define TODAY         Date()            // evaluated at every use
#define EMPTY_LINE    {"", 0, 0}

#translate ISBLANK(<x>)        => Empty(AllTrim(<x>))
#xcommand DEFAULT <v> TO <x>   => IF <v> == NIL ; <v> := <x> ; END
#xtranslate BEEPOK()           => Tone(880, 1)
// UTILS.PRG - small helpers shared by the stock modules
#include "FUZZ.CH"

#define LOG_FILE "STOCK.LOG"

MEMVAR gUser

*-----------------------------------------------------------------
INIT PROCEDURE UtilsSetup()
   SET EPOCH TO 1950
RETURN

EXIT PROCEDURE UtilsCleanup
   CLOSE ALL
RETURN

*-----------------------------------------------------------------
FUNCTION LogLine(cText)
   LOCAL nHandle

   DEFAULT cText TO ""
   IF File(LOG_FILE)
      nHandle := FOpen(LOG_FILE, 2)
      FSeek(nHandle, 0, 2)
   ELSE
      nHandle := FCreate(LOG_FILE)
   ENDIF
   IF nHandle > 0
      FWrite(nHandle, DToC(TODAY) + " " + Time() + " " + gUser + ": " + cText + CRLF)
      FClose(nHandle)
   ENDIF
RETURN nHandle > 0

*-----------------------------------------------------------------
FUNCTION PadCenter(cText, nWidth)
   LOCAL nLeft := Int((nWidth - Len(cText)) / 2)
RETURN Space(nLeft) + cText + Space(nWidth - nLeft - Len(cText))

*-----------------------------------------------------------------
FUNCTION Confirm(cQuestion)
   LOCAL nAnswer

   nAnswer = Alert(cQuestion, {"Yes", "No"})
   IF nAnswer == 1
      RETURN .T.
   ENDIF
RETURN .F.

*-----------------------------------------------------------------
CLASS Counter FROM Object
   EXPORTED:
   VAR nValue
   METHOD New
   METHOD Add
ENDCLASS

METHOD New() CLASS Counter
   ::nValue := 0
RETURN Self

METHOD Add(n) CLASS Counter
   ::nValue += n
RETURN ::nValue
