#pragma once
// The holder of the platform class generator, through which portable code obtains the back
// end's factories, renderer, networker, network server and on-screen keyboard. The renderer
// start-up step installs it from the back end's generator factory.
class GAME_CClassGenerator;

// The factory of a back end's class generator; its first operation makes the generator.
class GAME_CClassGeneratorFactory {
public:
    virtual GAME_CClassGenerator* CreateGenerator() = 0;
    virtual ~GAME_CClassGeneratorFactory() = default;
};

class ClassGeneratorHolder {
public:
    static ClassGeneratorHolder& GetInstance();

    // Stores what the factory's first operation makes. The generator lives as long as the
    // program (the holder does not delete it).
    void SetGenerator(GAME_CClassGeneratorFactory& factory) { generator_ = factory.CreateGenerator(); }
    GAME_CClassGenerator* GetGenerator() const { return generator_; }

private:
    GAME_CClassGenerator* generator_ = nullptr;
};
