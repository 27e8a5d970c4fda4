pkg_check_modules(RESULTS_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)

# Decoder results: the result document and row tree, the byte-view link rules, the result files
# and viewer arguments, and the open result-window list; headless, no widgets.
add_library(results_engine STATIC
    ${CMAKE_CURRENT_LIST_DIR}/resultxml.cpp ${CMAKE_CURRENT_LIST_DIR}/resultxml.h
    ${CMAKE_CURRENT_LIST_DIR}/resultbytes.cpp ${CMAKE_CURRENT_LIST_DIR}/resultbytes.h
    ${CMAKE_CURRENT_LIST_DIR}/resultoutput.cpp ${CMAKE_CURRENT_LIST_DIR}/resultoutput.h
    ${CMAKE_CURRENT_LIST_DIR}/resultwindowlist.cpp ${CMAKE_CURRENT_LIST_DIR}/resultwindowlist.h
    ${CMAKE_CURRENT_LIST_DIR}/resulttreemodel.cpp ${CMAKE_CURRENT_LIST_DIR}/resulttreemodel.h
)
target_include_directories(results_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(results_engine PUBLIC treemodel routines Qt6::Core Qt6::Gui PRIVATE platform PkgConfig::RESULTS_LIBXML2)

# The built-in result viewer's frame and windows.
target_sources(plugins PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fr_xmlviewer.cpp ${CMAKE_CURRENT_LIST_DIR}/fr_xmlviewer.h
    ${CMAKE_CURRENT_LIST_DIR}/XmlViewer.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlViewer.h
    ${CMAKE_CURRENT_LIST_DIR}/showresult.cpp ${CMAKE_CURRENT_LIST_DIR}/showresult.h
)
target_link_libraries(plugins PUBLIC results_engine)
