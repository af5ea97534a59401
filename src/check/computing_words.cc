#include "check/known_words.h"

namespace quorvane {

// Words that programs use in their texts and comments for what they work
// with, and a dictionary of English lacks: file types, units, protocols,
// parts of a machine, keys on a keyboard, parts of a screen and a program.
const std::string_view kComputingWords =
    "alt ani ansi antialiasing api arg argb argc args argv asc ascii asm atan "
    "backbuffer backspace bak bas bat bi bin bios bitmap bitmaps bitmask bitplane "
    "bitwise bksp blit blitting bm bmp bool boolean bpp bresenham btn buf calc capslock cfg "
    "cga changelog checkbox checkboxes checksum chr cmd config const coord coords cpu "
    "crlf crt css csv ctrl cur dat dda debug debugger debugging decls deinit del "
    "dialog dialogs dll dns doc dos dpi dropdown dword ega enum enums eof esc exe "
    "filename filenames fixme flac floats fnt fps framebuffer framerate freeware ftp "
    "fullscreen func funcs gamepad gameplay gamestate gb gfx ghz gib gif globals gpu "
    "gui hardcoded highscore highscores hiscore hiscores hitbox hotkey hotkeys hsv htm "
    "html http https ico idx img ini init ins int ints ip joystick jpeg jpg json kb "
    "keycode keycodes keypad keypress keypresses khz kib lan lcd lerp linux listbox "
    "localhost lod login logout lookup lpt lsb lst lzw macos mainmenu mb metadata mhz "
    "mib mid midi mipmap mipmaps mod mouseover msb msg mux nibble npc npcs nul num "
    "numlock nums nybble offline ogg online opengl otf pagedown pageup param params pathfinding "
    "pathname pcx pdf pgdn pgup pixel pixels playfield png popup powerup powerups "
    "prestep proc prtsc ptr px qword ram raw raycast raycaster raycasting readme renderer "
    "respawn rgb rgba rom rpm rtf runtime sav savegame scancode scancodes scanline "
    "scanlines scrollbar scrolllock sdl sfx shader shaders shareware smtp spacebar spl "
    "sprite sprites spritesheet sqrt stderr stdin stdout str subdirectory subfolder "
    "submenu submenus subroutine subroutines subs svga sys sysrq tcp texel texels textbox "
    "textboxes tga tif tiff tilemap tileset tilesets timestep tmp todo toolbar tooltip "
    "tooltips tri tris ttf txt typedef udp uint uncomment uncommented unicode unix uri "
    "url urls usb username utf val var vars vga voxel voxels vsync wav wireframe www "
    "xga xm xml zip";

}  // namespace quorvane
