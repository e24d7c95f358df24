* CUSTLIST.PRG - customer list for the sales staff
*
* Run as CUSTLIST <file>; without a file the customer table is listed.


PROCEDURE CUSTLIST
LOCAL Cust AS DBSERVER
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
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
cHeading := APP_TITLE + " - customers by region"

Cust:=DBServer{cFile, .T., .T.}
IF NETERR()
	? "Cannot open", cFile
	QUIT
ENDIF
Cust:createIndex("CustReg", "Region + CustName", {|| Region + CustName})
Cust:goTop()
SET DEVICE TO PRINTER
DO WHILE !Cust:eof
	IF nLine == 0
		@ 0, 0 SAY cHeading ; @ 0, 60 SAY "Page " + LTRIM(STR(nPage))
		nLine := 2
	ENDIF
	@ nLine, 0 SAY CUST:Region
	@ nLine, 10 SAY Cust:CustName
	@ nLine, 50 SAY Cust:Balance PICTURE "999,999.99"
	IF ASCAN(aRegions, CUST:Region) == 0
		AADD(aRegions, CUST:Region)
	ENDIF
	nLine++ ; Cust:skip()
	IF nLine > 60
		EJECT ; nLine := 0 ; nPage++
	ENDIF
ENDDO
SET DEVICE TO SCREEN
Cust:close()
RETURN

*--------------------------------------------------------------------
FUNCTION RegionTotal( cRegion, cAlias )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
	LOCAL nTotal := 0, nOldRec

	// SELECT (cAlias)
	nOldRec := cAlias:recno
	SUM Balance TO nTotal FOR Region == cRegion
	cAlias:goTo(nOldRec)
	(cAlias)->(DBSKIP(0))
RETURN nTotal

*--------------------------------------------------------------------
FUNCTION SetFilterBy( cExpr )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
	LOCAL bOld := {|| .T.}

	// SELECT Cust
	IF EMPTY(cExpr)
		Cust:clearFilter()
	ELSE
		Cust:setFilter({|| &cExpr}, cExpr)
	ENDIF
	Cust:goTop()
RETURN bOld
