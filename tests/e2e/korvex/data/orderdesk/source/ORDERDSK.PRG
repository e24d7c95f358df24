/*
 * ORDERDSK.PRG - order desk: customers, orders and the nightly run
 *
 * Clipper 5.01, compile with /n /w
 */

#include "orderdsk.ch"

MEMVAR gUser, gDataDir

STATIC aMenu := {"Orders", "Customers", "Night run", "Quit"}
STATIC aColors := {{"W/B", "N/W"}, {"GR+/B", "W/R"}}
STATIC nProcessed := 0

*--------------------------------------------------------------------
FUNCTION Main( cUser )
   LOCAL nChoice := 1, lDone := .F.
   LOCA cClassName := "", nSkipCount := 0

   PUBLIC gUser := DEFAULT(cUser, "CLERK"), gDataDir := "C:\DATA\"
   SET DELETED ON ; SET EXACT OFF
   SET TALK OFF
   SET SAFETY OFF
   CLEARSCREEN

   OpenTables()
   DO WHILE !lDone
      @ 0, 0 SAY APP_TITLE
      nChoice := ACHOICE(2, 2, 8, 20, aMenu)
      DO CASE
      CASE nChoice == 1
         ProcessOrders()
      CASE nChoice == 2
         EditCustomers()
      CASE nChoice == 3
         NightRun()
      OTHERWISE
         lDone := .T.
      ENDCASE
   ENDDO
   CLOS ALL
RETURN NIL

*--------------------------------------------------------------------
PROCEDURE OpenTables
   USE Customer ALIAS Cust INDEX CustNo, CustName SHAR NEW
   USE Orders ALIAS Ord INDEX OrdNo EXCLUSIV NEW
   USE Items NEW
   SET INDE TO ItemNo
   SELE Ord
   SET RELA TO CustNo INTO Cust
   SET RELA ADDI TO ItemNo INTO Items
RETURN

*--------------------------------------------------------------------
FUNCTION ProcessOrders()
   LOCAL nTotal := 0, nCount := 0
   LOCAL Method := 1, Init := 2, Procs := 0

   SELECT Ord
   SET ORDE TO 1
   GO TOP
   DO WHILE !EOF()
      IF Ord->Status == "N"
         nTotal := 0 ; nCount := 0
         SELECT Cust
         SEEK Ord->CustNo
         IF FOUND()
            REPLACE Cust->Balance WITH Cust->Balance + Ord->Amount
            REPL Ord->Status WITH "P", Ord->Amount WITH ROUND(Ord->Amount, 2)
            nProcessed++
         ELSE
            ? "No customer for order", Ord->OrdNo
         ENDIF
         SELECT Ord
      ENDIF
      SKIP ; Procs++
   ENDDO
   nCount = Procs
RETURN nTotal

*--------------------------------------------------------------------
STATIC FUNCTION EditCustomers()
   LOCAL cKey := SPACE(6), GetList := {}

   SELECT Cust
   SET ORDER TO TAG CustNo
   DO WHILE .T.
      @ 10, 5 SAY "Customer no.:" GET cKey PICTURE "@!"
      READ
      IF LASTKEY() == K_ESC
         EXIT
      ENDIF
      SEEK cKey SOFTSEEK
      IF EOF()
         APPE BLAN
         REPLACE CustNo WITH cKey, CustName WITH "", City WITH ""
      ENDIF
      EditOne()
   ENDDO
RETURN NIL

*--------------------------------------------------------------------
STATIC PROCEDURE EditOne
   LOCAL GetList := {}
   LOCAL cName := Cust->CustName, cCity := Cust->City

   @ 12, 5 SAY "Name:" GET cName
   @ 13, 5 SAY "City:" GET cCity
   READ
   IF UPDATED()
      IF RLOCK()
         REPLACE CustName WITH cName, City WITH cCity
         UNLOCK
      ENDIF
   ENDIF
RETURN

*--------------------------------------------------------------------
* The night run: archive, rebuild and report.  Written with TABs.
PROCEDURE NightRun
	LOCAL cFile := gDataDir + "ORDARCH", cAlias := "ARCH"
	LOCAL nRec := 0, SelectedOnly := .T.

	USE &cFile NEW
	SELECT &cAlias
	APPEND FROM Orders FOR Status == "P"
	GO TOP
	DO WHILE !(cAlias)->(EOF())
		nRec++ ; SKIP
	ENDDO
	CLOSE &cAlias

	SELECT Ord
	DELETE FOR Status == "P"
	PACK
	INDEX ON OrdNo TO OrdNo
	INDEX ON CustNo + DTOS(OrdDate) TO OrdCust FOR !DELETED()
	INDE ON Upper(Status) TO OrdStat UNIQUE

	SELECT Items
	COPY TO ItemBak FOR Price > 0
	LOCATE FOR Price == 0 WHIL !EOF()
	IF FOUND()
		? "Items without price from", Items->ItemNo
	ENDIF
	ReportDay(nRec)
RETURN

*--------------------------------------------------------------------
FUNCTION ReportDay( nArchived )
   LOCAL nLines := 0, nSum := 0
   LOCAL lCloseAll := .F.

   SELECT Cust
   SET FILTER TO Balance > 0
   GO TOP
   SET PRINTER ON
   ? APP_TITLE, "Day report", TODAY_STR
   ? "Archived orders:", nArchived
   DO WHILE !EOF() .AND. nLines < MAX_LINES
      ? CustNo, CustName, Balance, Balance * VAT_RATE
      nSum += Balance ; nLines++
      SKIP
   ENDDO
   SET PRINTER OFF
   SET FILTER TO
   ? "Largest:", MAX(nSum, 0)
   IF ISNIL(nArchived)
      nArchived = 0
   ENDIF
RETURN nLines

*--------------------------------------------------------------------
FUNCTION FindOrder( nOrd )
   LOCAL lFound := .F., nOldArea := SELECT()

   SELE Ord
   SET ORDER TO 1
   SEEK nOrd
   lFound := FOUND()
   IF lFound .AND. Ord->Status <> "X"
      REPLACE Status WITH "V" FOR OrdNo == nOrd
   ENDIF
   DBSELECTAREA(nOldArea)
RETURN lFound

*--------------------------------------------------------------------
FUNCTION TotalFor( cCustNo )
   LOCAL nTotal := 0, Total := 0

   SELECT Ord
   LOCATE FOR CustNo == cCustNo
   DO WHILE FOUND()
      nTotal += Amount
      CONTINUE
   ENDDO
   Total := nTotal
RETURN Total

*--------------------------------------------------------------------
FUNCTION OpenAny( cTable, cTag )
   LOCAL useCount := 0

   IF !FILE(cTable + ".DBF")
      RETURN .F.
   ENDIF
   DBUSEAREA(.T., "DBFNTX", cTable, "ANY", .T.)
   SET ORDER TO TAG (cTag)
   useCount++
   ANY->(DBGOTOP())
   DO WHILE !ANY->(EOF())
      ANY->(DBSKIP())
   ENDDO
   CLOSE ANY
RETURN .T.

*--------------------------------------------------------------------
PROCEDURE Shutdown
   SELECT Cust ; COMMIT
   CLOSE DATABASES
   CLOSE ALTERNATE
   RELEASE ALL
   QUIT
RETURN
