#include "check/known_words.h"

namespace quorvane {

// In QB64 most keywords start with "_", which a word never touches: the
// list has them without it. Type suffixes are left out too (CHR$ is chr).
const std::string_view kBasicKeywords =
    "abs absolute acceptfiledrop access acos acosh alias alpha and any append arccot "
    "arccsc arcsec as asc asin asinh assert asserts atanh atn auto autodisplay axis "
    "backgroundcolor base basica beep binary bit blend blink bload blue bsave button "
    "buttonchange byte byval call case ccur cdbl cdecl ceil chain chdir checking chr cint "
    "circle clear clearcolor clip clipboard clipboardimage clng close cls color com "
    "command commandcount common connected connectionaddress console consoleinput "
    "consoletitle const cont continue controlchr copyimage copypalette cos cosh cot coth "
    "csc csch csng csrlin curdir cvd cvi cvs cwd data date declare def defaultcolor "
    "defdbl define defint deflate defsng defstr delay delete depthbuffer desktopheight "
    "desktopwidth dest device deviceinput devices dim dir direxists display displayorder "
    "do dontblend dontwait double draw droppedfile dynamic echo edit else elseif embedded "
    "end endfunction endif endselect endsub endtype environ environcount eof eqv erase "
    "erdev erl err error errorline errormessage errorwindow exeicon exit exp field "
    "fileexists files finishdrop fix float font fontheight fontwidth for fre freefile "
    "freefont freeimage freetimer fullscreen function get glrender gosub goto green "
    "gwbasic height hex hide hypot icon if imp inclerrorfile inclerrorline include "
    "inflate inkey inp input instr instrrev int integer interrupt interruptx ioctl is key "
    "keyclear keydown keyhit keywords kill lastaxis lastbutton lastwheel lbound lcase "
    "lcopy left len let limit line list llist load loadfile loadfont loadimage loc locate "
    "lof log long loop lpos lprint lset ltrim maptriangle mapunicode mem memcopy "
    "memelement memexists memfill memfree memget memimage memnew memput memsound merge "
    "mid middle mkd mkdir mki mks mod motor mousebutton mousehide mouseinput mousemove "
    "mousemovementx mousemovementy mousepipeopen mouseshow mousewheel mousex mousey name "
    "new newimage next noprefix not oct off offset on open openclient openconnection "
    "openhost option or out output paint palette palettecolor pcopy peek pen pixelsize "
    "play pmap point poke pos preserve preset print printimage printmode printstring "
    "printwidth pset put putimage qbasic qbx quickbasic random randomize read readbit red "
    "redim rem renum reset resetbit resize resizeheight resizewidth restore resume return "
    "rgb rgba right rmdir rnd round rset rtrim run sadd save savefile saveimage savimage "
    "screen screenclick screenexists screenhide screenicon screenimage screenmove "
    "screenprint screenshow screenx screeny sec sech seek seg select setalpha setbit "
    "setmem sgn shared shell shellhide shl shr sin single sinh sleep sndbal sndclose "
    "sndcopy sndgetpos sndlen sndlimit sndloop sndnew sndopen sndopenraw sndpause "
    "sndpaused sndplay sndplaycopy sndplayfile sndplaying sndrate sndraw sndrawdone "
    "sndrawlen sndsetpos sndstop sndvol sound source space spc sqr startdir static "
    "statuscode step stick stop str strcmp stricmp strig string sub swap system tab tan "
    "tanh then time timer title to togglebit totaldroppedfiles trim troff tron type "
    "ubound ucase ucharpos uevent uline unlock unsigned until uprint uprintheight "
    "uprintwidth using usr val varptr varseg versioninfo view wait wend wheel while width "
    "window windowhandle windowhasfocus write xor";

}  // namespace quorvane
