# Lays out a ready installation folder beside the executables: build/custos/ with the templates,
# regulations, help, manuals, the sample school as a project file and a first configuration.
set(CUSTOS_DIR ${CMAKE_BINARY_DIR}/custos)

file(GLOB_RECURSE CUSTOS_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
file(GLOB_RECURSE CUSTOS_DOC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*)

add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/dati.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CUSTOS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/oggcus ${CUSTOS_DIR}/oggcus
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/norme ${CUSTOS_DIR}/norme
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/esempi ${CUSTOS_DIR}/esempi
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/dati.stamp
    DEPENDS ${CUSTOS_DATA_FILES}
    COMMENT "Laying out the installation files")

add_custom_command(
    OUTPUT ${CUSTOS_DIR}/oggcus/custos.pdf ${CUSTOS_DIR}/oggcus/leggimi2.4.0.pdf
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/build-docs ${CUSTOS_DIR}/oggcus
    DEPENDS ${CUSTOS_DOC_SOURCES} ${PROJECT_SOURCE_DIR}/scripts/build-docs ${CMAKE_BINARY_DIR}/dati.stamp
    COMMENT "Building the user manual and the read-me")

set(CUSTOS_SAMPLE ${CUSTOS_DIR}/commesse/Scuola_Esempio/Scuola_Esempio.prv)
# The configuration that an installed program gives each user at the first start; never touched by
# running the program, unlike the laid-out one.
set(CUSTOS_INI_CONDIVISO ${CMAKE_BINARY_DIR}/condivisa/Custos.ini)
add_custom_command(
    OUTPUT ${CUSTOS_SAMPLE} ${CUSTOS_INI_CONDIVISO}
    COMMAND $<TARGET_FILE:custos-cli> import ${PROJECT_SOURCE_DIR}/data/esempi/Scuola_Esempio.json ${CUSTOS_SAMPLE}
    COMMAND ${CMAKE_COMMAND} -DINI=${CUSTOS_DIR}/Custos.ini -DCLI=$<TARGET_FILE:custos-cli> -DROOT=${CUSTOS_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/PrimaConfigurazione.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/condivisa
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/condivisa
    COMMAND ${CMAKE_COMMAND} -DINI=${CUSTOS_INI_CONDIVISO} -DCLI=$<TARGET_FILE:custos-cli>
            -DROOT=${CMAKE_BINARY_DIR}/condivisa -P ${PROJECT_SOURCE_DIR}/cmake/PrimaConfigurazione.cmake
    DEPENDS custos-cli ${PROJECT_SOURCE_DIR}/data/esempi/Scuola_Esempio.json
            ${PROJECT_SOURCE_DIR}/cmake/PrimaConfigurazione.cmake
    COMMENT "Building the sample school project")

add_custom_target(installazione ALL
    DEPENDS ${CMAKE_BINARY_DIR}/dati.stamp ${CUSTOS_DIR}/oggcus/custos.pdf ${CUSTOS_SAMPLE})

include(${PROJECT_SOURCE_DIR}/cmake/Pacchetto.cmake)
