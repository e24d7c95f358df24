* CUSTLIST.PRG - customer list for the sales staff
*
* Run as CUSTLIST <file>; without a file the customer table is listed.

#include "orderdsk.ch"

PARAMETERS cListFile
FIELD Region IN Cust

LOCAL cFile, nPage := 1, nLine := 0
LOCAL aRegions := {}
PRIVATE cHeading

IF ISNIL(cListFile)
	cFile := "CUSTOMER"
ELSE
	cFile := cListFile
ENDIF
cHeading = APP_TITLE + " - customers by region"

DBUSEAREA(.T., , cFile, "Cust", .T., .T.)
IF NETERR()
	? "Cannot open", cFile
	QUIT
ENDIF
INDEX ON Region + CustName TO CustReg FOR Balance <> 0 DESCENDING
GO TOP
SET DEVICE TO PRINTER
DO WHILE !EOF()
	IF nLine == 0
		@ 0, 0 SAY cHeading ; @ 0, 60 SAY "Page " + LTRIM(STR(nPage))
		nLine := 2
	ENDIF
	@ nLine, 0 SAY Region
	@ nLine, 10 SAY CustName
	@ nLine, 50 SAY Balance PICTURE "999,999.99"
	IF ASCAN(aRegions, Region) == 0
		AADD(aRegions, Region)
	ENDIF
	nLine++ ; SKIP
	IF nLine > 60
		EJECT ; nLine := 0 ; nPage++
	ENDIF
ENDDO
SET DEVICE TO SCREEN
CLOSE Cust
RETURN

*--------------------------------------------------------------------
FUNCTION RegionTotal( cRegion, cAlias )
	LOCAL nTotal := 0, nOldRec

	SELECT (cAlias)
	nOldRec := RECNO()
	SUM Balance TO nTotal FOR Region == cRegion
	DBGOTO(nOldRec)
	(cAlias)->(DBSKIP(0))
RETURN nTotal

*--------------------------------------------------------------------
FUNCTION SetFilterBy( cExpr )
	LOCAL bOld := {|| .T.}

	SELECT Cust
	IF EMPTY(cExpr)
		SET FILTER TO
	ELSE
		SET FILTER TO &cExpr
	ENDIF
	GO TOP
RETURN bOld
