/*
 * ORDERDSK.CH - manifest constants and field declarations of the
 *               order desk
 */

define APP_TITLE := "Order Desk 2.1"
define MAX_LINES := 99
define VAT_RATE := 0.175
define K_ESC := 27
define K_ENTER := 13
FUNCTION TODAY_STR()
RETURN DTOC(Today())

// pseudo-functions: these stay in the source for a person to convert
#define MAX(a,b)     IIF((a) > (b), (a), (b))
#define ISNIL(x)     ((x) == NIL)
#define DEFAULT( v, d )  IIF((v) == NIL, (d), (v))


* the fields of the tables, by work area (the keys they share, CustNo
* and ItemNo, are named with their alias where it matters)
