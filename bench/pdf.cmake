# The PDF's benchmark (pages per second) and its page driver (peak memory of long runs).
if(TARGET vortanex_pdf)
  if(NOT TARGET benchmark::benchmark)
    find_package(benchmark REQUIRED)
  endif()
  add_executable(vortanex_pdf_bench ${CMAKE_CURRENT_LIST_DIR}/pdf_bench.cpp)
  target_link_libraries(vortanex_pdf_bench PRIVATE vortanex_pdf benchmark::benchmark)

  add_executable(vortanex_pdf_pages ${CMAKE_CURRENT_LIST_DIR}/pdf_pages.cpp)
  target_link_libraries(vortanex_pdf_pages PRIVATE vortanex_pdf)
endif()
