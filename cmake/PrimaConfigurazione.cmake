# Writes an installation's first configuration, only when there is none, so a developer's own
# settings survive rebuilds: the sample school's heading and the sample project as the last one.
# The project is named relative to the installation, so a copied or installed one opens its own.
if(EXISTS ${INI})
    return()
endif()
foreach(entry
        "SCUOLA;INTESTAZIONE;Istituto Comprensivo Statale"
        "SCUOLA;NOME;Vallerosa"
        "SCUOLA;CITTA;Montecalvo Fiorito"
        "CUSTOS;PRIMA ESECUZIONE;0"
        "CUSTOS;ULTIMO PROGETTO;commesse/Scuola_Esempio/Scuola_Esempio.prv")
    list(GET entry 0 section)
    list(GET entry 1 key)
    list(GET entry 2 value)
    execute_process(COMMAND ${CLI} --root ${ROOT} config ${section} ${key} ${value} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "cannot write ${INI}")
    endif()
endforeach()
