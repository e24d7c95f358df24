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
