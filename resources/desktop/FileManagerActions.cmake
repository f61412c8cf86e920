# Included by DesktopEntry.cmake once the entry is filled in: makes the file managers'
# menus from the entry's actions, so that their names, translations and commands are
# written once. Given VELMORA_ENTRY (the filled-in entry), `program` (the installed
# program) and VELMORA_ACTIONS_DIR (the folder to write into).
#
# Writes there: dolphin/quenvar-archive.desktop and dolphin/quenvar-files.desktop
# (Dolphin's service menus), nemo/quenvar-*.nemo_action (Nemo's actions) and
# nautilus/Quenvar/* (scripts for Nautilus's script folder).

file(STRINGS "${VELMORA_ENTRY}" lines ENCODING UTF-8)

# The lines of the entry's group "[Desktop Action ID]", as a list in the variable named
# by `out` (the actions' lines hold no ";").
function(action_lines id out)
    set(inside FALSE)
    set(result)
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\[")
            if(line STREQUAL "[Desktop Action ${id}]")
                set(inside TRUE)
            else()
                set(inside FALSE)
            endif()
        elseif(inside AND NOT line STREQUAL "")
            list(APPEND result "${line}")
        endif()
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The action's lines as one text.
function(action_text id out)
    action_lines(${id} body)
    string(REPLACE ";" "\n" text "${body}")
    set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

function(write_file name text)
    file(WRITE "${VELMORA_ACTIONS_DIR}/${name}" "${text}")
endfunction()

# The program for a shell: in single quotes, a quote of its own as '\''.
string(REPLACE "'" "'\\''" program_sh "${program}")
set(program_sh "'${program_sh}'")
set(header "# Made from the actions of quenvar.desktop when Velmora was installed.\n")

# Dolphin: one menu on archives, one on any files and folders.
action_text(ExtractHere extract_here)
action_text(ExtractTo extract_to)
action_text(Compress compress)
set(service "${header}[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n")
write_file(dolphin/quenvar-archive.desktop
    "${service}MimeType=application/x-zyk;\nActions=ExtractHere;ExtractTo;\n\n[Desktop Action ExtractHere]\n${extract_here}\n[Desktop Action ExtractTo]\n${extract_to}")
write_file(dolphin/quenvar-files.desktop
    "${service}MimeType=all/allfiles;inode/directory;\nActions=Compress;\n\n[Desktop Action Compress]\n${compress}")

# Nemo: one file per action; its icon key is Icon-Name.
foreach(action IN ITEMS ExtractHere ExtractTo Compress)
    action_text(${action} text)
    string(REGEX REPLACE "(^|\n)Icon=" "\\1Icon-Name=" text "${text}")
    if(action STREQUAL "Compress")
        set(selection "Selection=notnone\nExtensions=any;\n")
    else()
        set(selection "Selection=notnone\nMimetypes=application/x-zyk;\n")
    endif()
    string(TOLOWER "${action}" file)
    write_file(nemo/quenvar-${file}.nemo_action
        "${header}[Nemo Action]\nActive=true\n${text}${selection}")
endforeach()

# Nautilus runs the scripts of ~/.local/share/nautilus/scripts/ with the selected files as
# arguments; these are linked there by the user (README).
foreach(script IN ITEMS "Extract here|--extract-here" "Extract to…|--extract-to \"\""
                        "Compress to a .zyk archive…|--compress")
    string(REPLACE "|" ";" script "${script}")
    list(GET script 0 name)
    list(GET script 1 arguments)
    write_file("nautilus/Quenvar/${name}"
        "#!/bin/sh\n# A Nautilus script of Velmora: the selected files go to quenvar.\nexec ${program_sh} ${arguments} \"$@\"\n")
    file(CHMOD "${VELMORA_ACTIONS_DIR}/nautilus/Quenvar/${name}"
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                    WORLD_READ WORLD_EXECUTE)
endforeach()
