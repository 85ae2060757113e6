# bench_guiframe: GUI frames on the platform layer's off-screen context.
target_link_libraries(bench_guiframe PRIVATE znapp zngraphics zngui znplatform)
