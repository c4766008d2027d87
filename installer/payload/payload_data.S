/* The setup program's four constants, taken whole from the files the build made. They sit
   in a read-only section of their own so that, with the image's file alignment at a page,
   Windows (and Wine) map them from the file instead of reading them in at load: the
   megabytes cost nothing until they are written out.
   Each file comes in as a quoted path (PAYLOAD_ZIP_FILE, ...); PAYLOAD_EMPTY builds the same
   symbols with nothing between them, for a program measured without its constants. */

    .section .payload,"dr"

.macro constant name, file
    .balign 16
    .globl tarvelo_\name\()_begin
    .globl tarvelo_\name\()_end
tarvelo_\name\()_begin:
#ifndef PAYLOAD_EMPTY
    .incbin "\file"
#endif
tarvelo_\name\()_end:
.endm

    constant payload_zip, PAYLOAD_ZIP_FILE
    constant shortcut, SHORTCUT_FILE
    constant icon, ICON_FILE
    constant cleanup, CLEANUP_FILE
