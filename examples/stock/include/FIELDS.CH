// FIELDS.CH - the fields of the stock tables, declared once

FIELD Code, Descr, Qty, MinQty, Price IN Items
FIELD OrdNo, OrdDate, Supplier IN Orders
MEMVAR gUser, gDrive
