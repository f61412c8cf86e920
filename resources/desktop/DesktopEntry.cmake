# Run by cmake --install: fills the desktop entry's template in for the program being
# installed. Given VELMORA_ENTRY_TEMPLATE, VELMORA_ENTRY (the file to write) and
# VELMORA_BINDIR.
if(IS_ABSOLUTE "${VELMORA_BINDIR}")
    set(program "${VELMORA_BINDIR}/quenvar")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${VELMORA_BINDIR}/quenvar")
endif()
cmake_path(NORMAL_PATH program)
# Quoted exactly as the program quotes its own path for the entry it writes per user,
# so that the program recognises this entry as its own: the characters the quoting
# reserves get a backslash, the key's escape rules double every backslash, and "%"
# would start a field code.
string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(QUENVAR_EXEC "\"${quoted}\"")
configure_file("${VELMORA_ENTRY_TEMPLATE}" "${VELMORA_ENTRY}" @ONLY)
include("${CMAKE_CURRENT_LIST_DIR}/FileManagerActions.cmake")
