/*
 * ORDERDSK.PRG - order desk: customers, orders and the nightly run
 *
 * Clipper 5.01, compile with /n /w
 */



STATIC GLOBAL aMenu := {"Orders", "Customers", "Night run", "Quit"}
STATIC GLOBAL aColors := {{"W/B", "N/W"}, {"GR+/B", "W/R"}}
STATIC GLOBAL nProcessed := 0

*--------------------------------------------------------------------
FUNCTION Main( cUser )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL nChoice := 1, lDone := .F.
   LOCA cClassName := "", nSkipCount := 0

   PUBLIC gUser := DEFAULT(cUser, "CLERK"), gDataDir := "C:\DATA\"
   SET DELETED ON ; SET EXACT OFF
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
LOCAL Cust AS DBSERVER
LOCAL Ord AS DBSERVER
LOCAL Items AS DBSERVER
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   Cust:=DBServer{"Customer", .T.}
   Cust:setIndex("CustNo", "CustName")
   Ord:=DBServer{"Orders", .F.}
   Ord:setIndex("OrdNo")
   Items:=DBServer{"Items"}
   Items:clearIndex()
   Items:setIndex("ItemNo")
   // SELE Ord
   Ord:clearRelation()
   Ord:setRelation(Cust, {|| CustNo}, "CustNo")
   Ord:setRelation(Items, {|| ItemNo}, "ItemNo")
RETURN

*--------------------------------------------------------------------
FUNCTION ProcessOrders()
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL nTotal := 0, nCount := 0
   LOCAL Method := 1, Init := 2, Procs := 0

   // SELECT Ord
   Ord:setOrder(1)
   Ord:goTop()
   DO WHILE !Ord:eof
      IF Ord:Status == "N"
         nTotal := 0 ; nCount := 0
         // SELECT Cust
         Cust:seek(Ord:CustNo)
         IF Cust:found
            Cust:Balance := Cust:Balance + Ord:Amount
            Ord:Status := "P"
            Ord:Amount := ROUND(Ord:Amount, 2)
            nProcessed++
         ELSE
            ? "No customer for order", Ord:OrdNo
         ENDIF
         // SELECT Ord
      ENDIF
      Ord:skip() ; Procs++
   ENDDO
   nCount := Procs
RETURN nTotal

*--------------------------------------------------------------------
STATIC FUNCTION EditCustomers()
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL cKey := SPACE(6), GetList := {}

   // SELECT Cust
   Cust:setOrder("CustNo")
   DO WHILE .T.
      @ 10, 5 SAY "Customer no.:" GET cKey PICTURE "@!"
      READ
      IF LASTKEY() == K_ESC
         EXIT
      ENDIF
      Cust:seek(cKey, .T.)
      IF Cust:eof
         Cust:append()
         Cust:CustNo := cKey
         Cust:CustName := ""
         Cust:City := ""
      ENDIF
      EditOne()
   ENDDO
RETURN NIL

*--------------------------------------------------------------------
STATIC PROCEDURE EditOne
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL GetList := {}
   LOCAL cName := Cust:CustName, cCity := Cust:City

   @ 12, 5 SAY "Name:" GET cName
   @ 13, 5 SAY "City:" GET cCity
   READ
   IF UPDATED()
      IF Unknown:rLock()
         Cust:CustName := cName
         Cust:City := cCity
         Unknown:unlock()
      ENDIF
   ENDIF
RETURN

*--------------------------------------------------------------------
* The night run: archive, rebuild and report.  Written with TABs.
PROCEDURE NightRun
LOCAL Unknown_1 AS DBSERVER
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
	LOCAL cFile := gDataDir + "ORDARCH", cAlias := "ARCH"
	LOCAL nRec := 0, SelectedOnly := .T.

	Unknown_1:=DBServer{cFile}
	// SELECT &cAlias
	APPEND FROM Orders FOR Status == "P"
	Unknown:goTop()
	DO WHILE !(cAlias)->(EOF())
		nRec++ ; Unknown:skip()
	ENDDO
	CLOSE &cAlias

	// SELECT Ord
	Ord:delete('Status == "P"', {|| Ord:Status == "P"})
	Ord:pack()
	Ord:createIndex("OrdNo", "OrdNo", {|| OrdNo})
	Ord:createIndex("OrdCust", "CustNo + DTOS(OrdDate)", {|| CustNo + DTOS(OrdDate)})
	Ord:createIndex("OrdStat", "Upper(Status)", {|| Upper(Status)}, .T.)

	// SELECT Items
	COPY TO ItemBak FOR Price > 0
	Items:locate("Price == 0", {|| Items:Price == 0}, "!EOF()", {|| !Items:eof})
	IF Items:found
		? "Items without price from", Items:ItemNo
	ENDIF
	ReportDay(nRec)
RETURN

*--------------------------------------------------------------------
FUNCTION ReportDay( nArchived )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL nLines := 0, nSum := 0
   LOCAL lCloseAll := .F.

   // SELECT Cust
   Cust:setFilter({|| Cust:Balance > 0}, "Balance > 0")
   Cust:goTop()
   SET PRINTER ON
   ? APP_TITLE, "Day report", TODAY_STR()
   ? "Archived orders:", nArchived
   DO WHILE !Cust:eof .AND. nLines < MAX_LINES
      ? CustNo, Cust:CustName, Cust:Balance, Cust:Balance * VAT_RATE
      nSum += Cust:Balance ; nLines++
      Cust:skip()
   ENDDO
   SET PRINTER OFF
   Cust:clearFilter()
   ? "Largest:", MAX(nSum, 0)
   IF ISNIL(nArchived)
      nArchived := 0
   ENDIF
RETURN nLines

*--------------------------------------------------------------------
FUNCTION FindOrder( nOrd )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL lFound := .F., nOldArea := SELECT()

   // SELE Ord
   Ord:setOrder(1)
   Ord:seek(nOrd)
   lFound := Ord:found
   IF lFound .AND. Ord:Status <> "X"
      Ord:replace(;
      {"V"}, ;
      {#Status}, ;
      {|| Ord:OrdNo == nOrd}, )
   ENDIF
   // DBSELECTAREA(nOldArea)
RETURN lFound

*--------------------------------------------------------------------
FUNCTION TotalFor( cCustNo )
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL nTotal := 0, Total := 0

   // SELECT Ord
   Ord:locate("CustNo == cCustNo", {|| CustNo == cCustNo}, , )
   DO WHILE Ord:found
      nTotal += Ord:Amount
      Ord:continue()
   ENDDO
   Total := nTotal
RETURN Total

*--------------------------------------------------------------------
FUNCTION OpenAny( cTable, cTag )
LOCAL ANY AS DBSERVER
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   LOCAL useCount := 0

   IF !FILE(cTable + ".DBF")
      RETURN .F.
   ENDIF
ANY:=DBServer{cTable, .T., , "DBFNTX"}
   ANY:setOrder(cTag)
   useCount++
   ANY:goTop()
   DO WHILE !ANY:eof
      ANY:skip()
   ENDDO
   ANY:close()
RETURN .T.

*--------------------------------------------------------------------
PROCEDURE Shutdown
   FIELD CustName, City, Balance IN Cust
	FIELD OrdNo, OrdDate, Amount, Status IN Ord
   FIEL  Descr, Price IN Items   // catalogue
MEMVAR gUser, gDataDir
   /* SELECT Cust */ COMMIT ALL
   CLOSE DATABASES
   CLOSE ALTERNATE
   QUIT
RETURN
